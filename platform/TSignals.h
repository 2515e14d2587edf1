#pragma once
// Ending the program on SIGTERM and SIGINT (a service manager, a log-out,
// `timeout`, Ctrl-C in a terminal). The signal only asks for the stop: the
// event loop quits at its next event, and whatever may hold the program long
// (a script call, a blocking request) sees the request and gives up. Should
// the program still run kGraceMs after the signal, whatever it is doing, it
// ends at once with code 128 + the signal and saves nothing more: every
// saved file is written to a temporary name and renamed, so none is left
// half-written.
namespace TSignals {

constexpr int kGraceMs = 800;

// Installs the handlers and the thread that ends an overdue program; tells
// SDL to leave the two signals alone. Once, before SDL starts.
void Install();

// A stop was asked for (by a signal, or by Request).
bool StopRequested();
// The signal that asked for the stop; 0 for none.
int StopSignal();

// What the handler does, without the signal and without the ending thread
// (for tests); Clear forgets the request again.
void Request(int signal);
void Clear();

}  // namespace TSignals
