// The core loss of a flyback's triangular flux by the improved generalised Steinmetz equation
// (Venkatachalam, Abu-Qahouq, Shen and Sullivan, COMPEL 2002), with the portable power function:
// the same bits on every platform.
#pragma once

#include "quenvar/core_data.h"

namespace quenvar {

// The loss density in W/m³ of a flux that rises by dB (T, peak to peak) over a share `duty` of
// the period and falls back over the rest, at fs Hz and `celsius` °C, with a Steinmetz range:
// ki·dB^β·fs^α·(duty^(1−α) + (1 − duty)^(1−α))·(ct0 − ct1·T + ct2·T·T), ki being the range's.
// For piecewise-linear flux the iGSE is ki·ΔB^(β−α)·(1/T)·Σ|ΔB/Δt|^α·Δt, which for the two
// ramps is this. dB, fs and duty must be positive and duty below 1.
double triangularLossDensity(const cores::SteinmetzRange& range, double dB, double fs, double duty,
                             double celsius) noexcept;

}  // namespace quenvar
