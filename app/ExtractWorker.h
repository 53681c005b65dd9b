#pragma once
#include <windows.h>

// One extraction on a thread of its own: the index file, the output folder,
// the run and its report. The parameter is not used; the result is always 0.
DWORD WINAPI ExtractWorker(LPVOID parameter);

// The worker's texts. A filter is pairs of description and pattern, each ending
// with a NUL, the list closed by one more NUL.
extern const char IndexChoiceStart[];
extern const char IndexFilter[];
extern const char IndexTitle[];
extern const char DefaultExtension[];
extern const char OutputChoiceStart[];
extern const char OutputFilter[];
extern const char OutputTitle[];
extern const char NotFoundText[];
extern const char NotFoundCaption[];
extern const char DoneText[];
extern const char FormatDiffersText[];
extern const char FormatDiffersCaption[];
extern const char StoppedText[];
extern const char StoppedCaption[];
