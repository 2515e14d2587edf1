#include "platform/TSignals.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <semaphore.h>
#include <thread>
#include <unistd.h>

// How it works: the handler stores the signal in a lock-free atomic (the
// only state a handler may touch) and posts a semaphore (sem_post is safe in
// a handler). A thread that does nothing else waits on the semaphore, then
// gives the program kGraceMs to end on its own before it calls _exit. A
// program that ends in time takes the waiting thread with it.
namespace TSignals {

namespace {

std::atomic<int> gSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");
sem_t gWake;
bool gInstalled = false;

void onSignal(int signal) {
    const int saved = errno;
    int none = 0;
    gSignal.compare_exchange_strong(none, signal);
    sem_post(&gWake);
    errno = saved;
}

void endOverdueProgram() {
    while (sem_wait(&gWake) != 0 && errno == EINTR) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kGraceMs));
    _exit(128 + gSignal.load());
}

}  // namespace

void Install() {
    if (gInstalled) return;
    gInstalled = true;
    // SDL's own handlers turn the signals into a quit event, which only a
    // program that reads its events ever sees.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sem_init(&gWake, 0, 0);
    std::thread(endOverdueProgram).detach();
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopRequested() { return gSignal.load(std::memory_order_relaxed) != 0; }

int StopSignal() { return gSignal.load(std::memory_order_relaxed); }

void Request(int signal) { gSignal.store(signal); }

void Clear() { gSignal.store(0); }

}  // namespace TSignals
