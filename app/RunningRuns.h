#pragma once
class CProgressWatch;

// The runs going on in the process. The program ends only once every run has
// stopped and removed the entry it was writing, however it ends: its main
// dialog closed, the search for an index file given up, or a fatal failure.

// Counts the calling thread's run, whose watch is watch, as going on. False
// when the program is ending already: the run must not start.
bool BeginRun(CProgressWatch* watch);
// Closes the calling thread's progress window and counts its run no more.
void EndRun();
// Whether every run is being stopped because the program ends.
bool EndingEveryRun();
// Stops every run as its 中止 would and returns once none is going on, for a
// thread that then ends the process with a code of its own.
void StopEveryRunBeforeExit();
// For the main thread, once its dialog has closed: stops every run and, when
// another thread is ending the process with its own code meanwhile, leaves
// the end to it.
void StopEveryRunBeforeTheEnd();
// Makes a fatal failure close its run's window before its box and stop every
// other run before the process ends.
void StopEveryRunOnFatalFailure();
