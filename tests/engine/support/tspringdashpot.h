#pragma once

#include "physics/tbaseimpedance.h"

#include <array>

namespace trem3::test {

// A foundation of springs and dashpots at the base centre: K(w) = K + i w C, both constant,
// with optional coupling of each horizontal translation with its rocking.
class TSpringDashpot : public TBaseImpedance
{
public:
    TSpringDashpot(const std::array<double, 6> &k, const std::array<double, 6> &c, double kxp = 0,
                   double kyp = 0)
    {
        m_k.setZero();
        m_c.setZero();
        for (int i = 0; i < 6; ++i) {
            m_k(i, i) = k[i];
            m_c(i, i) = c[i];
        }
        m_k(0, 4) = m_k(4, 0) = kxp;
        m_k(1, 3) = m_k(3, 1) = kyp;
    }

    Matrix6 At(double omega, TRunNotes &) const override
    {
        return m_k.cast<Complex>() + Complex(0, omega) * m_c.cast<Complex>();
    }

private:
    Eigen::Matrix<double, 6, 6> m_k;
    Eigen::Matrix<double, 6, 6> m_c;
};

} // namespace trem3::test
