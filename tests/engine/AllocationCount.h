#pragma once

namespace enginetest {

// Counts every operator new of the test program, on any thread, from Start to Stop. The engine
// tests replace all forms of operator new and delete together (AllocationCount.cpp), so that
// each delete frees what its new allocated.
void StartCountingAllocations();
// The allocations since Start.
long StopCountingAllocations();

}  // namespace enginetest
