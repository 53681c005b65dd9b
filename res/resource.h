#pragma once
// Identifiers shared by the resource script and the code.

#define IDD_VERSION 100
#define IDS_VERSION_MENU 101
#define IDD_MAIN 102
#define IDD_PROGRESS 103
#define IDI_APP 128

#define IDC_EXTRACT 1000
#define IDC_PROGRESS_NAME 1001
#define IDC_PROGRESS_BAR 1002
#define IDC_PROGRESS_COUNT 1003

// System-menu command: the low four bits belong to the system.
#define ID_SYSCMD_VERSION 0x0010
