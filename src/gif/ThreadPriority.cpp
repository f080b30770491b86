#include "gif/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

void ApplyThreadPriority(ThreadPriority priority) {
    static constexpr int kNice[] = {10, 5, 0, -5, -10};
    const int nice = kNice[static_cast<int>(priority)];
    if (nice == 0) return;
    // On Linux a nice value set with the thread id applies to that thread only.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), nice);
}
