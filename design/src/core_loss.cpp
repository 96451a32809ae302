// The iGSE for a flyback's flux (core_loss.h). Built with -ffp-contract=off.
#include "quenvar/core_loss.h"

#include "quenvar/portable_math.h"

namespace quenvar {

double triangularLossDensity(const cores::SteinmetzRange& range, double dB, double fs, double duty,
                             double celsius) noexcept {
    const double alpha = range.alpha;
    const double beta = range.beta;
    const double waveform = portable::pow(duty, 1 - alpha) + portable::pow(1 - duty, 1 - alpha);
    const double temperature = range.ct0 - range.ct1 * celsius + range.ct2 * celsius * celsius;
    return range.ki * portable::pow(dB, beta) * portable::pow(fs, alpha) * waveform * temperature;
}

}  // namespace quenvar
