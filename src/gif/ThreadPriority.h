#pragma once

// Priority of the GIF engine's worker threads.
enum class ThreadPriority { Lowest = 0, BelowNormal = 1, Normal = 2, AboveNormal = 3, Highest = 4 };

// Applies the priority to the calling thread as a nice value. Raising above normal needs a privilege
// the app usually lacks; the thread then stays at normal priority.
void ApplyThreadPriority(ThreadPriority priority);
