// Threads of the program's own beside the window thread.

#include <pthread.h>

#include "doscalls.h"

// Runs body detached with a null argument: the thread's id is not handed out, so nobody could join
// it.
bool os2_start_thread(void *(*body)(void *), ULONG cbStack)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_t thread;
    // The first failing call skips the rest, so a refused stack size starts no thread.
    const bool started = pthread_attr_setstacksize(&attributes, cbStack) == 0 &&
                         pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                         pthread_create(&thread, &attributes, body, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    return started;
}
