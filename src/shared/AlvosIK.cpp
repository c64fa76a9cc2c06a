/*
 * Exposes the eight target handles to reflection under their exact member names, so renaming a
 * member here also means checking data that uses its name.
 */
#include "shared/AlvosIK.h"

void AlvosIK::reflect(eng::RecordBuilder<AlvosIK>& r) {
    r.field("HandIKL", &AlvosIK::HandIKL)
        .field("HandPoleL", &AlvosIK::HandPoleL)
        .field("HandIKR", &AlvosIK::HandIKR)
        .field("HandPoleR", &AlvosIK::HandPoleR)
        .field("LegIKL", &AlvosIK::LegIKL)
        .field("LegPoleL", &AlvosIK::LegPoleL)
        .field("LegIKR", &AlvosIK::LegIKR)
        .field("LegPoleR", &AlvosIK::LegPoleR);
}
