#pragma once
// Empties the default recorders of every feedback service, so a test starts from a clean slate.
#include "framework/services/Feedback.h"
#include "framework/services/FloatingTextService.h"
#include "framework/services/Haptics.h"
#include "framework/services/Sounds.h"

namespace framework {

inline void ClearRecordings() {
    Sounds::Recording().Clear();
    Haptics::Recording().Clear();
    Feedback::Recording().Clear();
    FloatingTextService::Recording().Clear();
}

}  // namespace framework
