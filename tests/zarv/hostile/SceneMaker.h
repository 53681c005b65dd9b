#pragma once
// The scene of one generated case: the archive, what lies beside it and in
// the output folder as the shared generator draws them, laid out for this
// system, and how extract is called. The same seed and case number give the
// same scene on every system.
#include <cstdint>

#include "HostileCase.h"
#include "model/Scene.h"

model::Scene MakeScene(const hostile::Case& generated);
