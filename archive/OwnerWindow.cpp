/*
 * Defines the shared owner window; boxes shown while it is null have no owner.
 */
#include "ReportFatal.h"

HWND OwnerWindow = NULL;
