/*
 * Draws integers below a bound, spending scripted values first and turning to the engine once none
 * are left.
 */
#include "RandomSource.h"

int RandomSource::Uniform(int n) {
    ++draws_;
    if (n <= 1) return 0;
    if (!scripted_.empty()) {
        const int v = scripted_.front();
        scripted_.pop_front();
        // C++ % keeps the sign: a scripted -1 with n = 5 gives (-1 + 5) % 5 = 4.
        return ((v % n) + n) % n;
    }
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}
