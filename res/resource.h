#pragma once
// Identifiers shared by the resource script and the code.

#define IDD_VERSION 100
#define IDS_VERSION_MENU 101
#define IDD_MAIN 102
#define IDI_APP 128

#define IDC_EXTRACT 1000

// System-menu command: the low four bits belong to the system.
#define ID_SYSCMD_VERSION 0x0010
