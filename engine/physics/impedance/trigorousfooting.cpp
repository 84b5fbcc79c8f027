#include "physics/impedance/trigorousfooting.h"

#include "physics/tnotetext.h"
#include "physics/trunnotes.h"

#include <cmath>
#include <numbers>

namespace trem3 {

namespace {

TSoilProfile Stratum(const TSoil &soil, double depth)
{
    TSoilProfile profile;
    profile.layers.push_back({depth, soil.G, soil.Nu, soil.Density, soil.Beta});
    profile.rigidBase = true;
    return profile;
}

} // namespace

TRigorousFooting::TRigorousFooting(std::unique_ptr<TFootingImpedance> classic,
                                   const TRigidDisk &base, double stratumDepth)
    : m_classic(std::move(classic)), m_base(base), m_halfSpace(base.Soil().Nu, base.Soil().Beta)
{
    if (stratumDepth <= 0)
        return;
    const TSoilProfile profile = Stratum(base.Soil(), stratumDepth);
    std::vector<double> radii;
    for (int dof = 0; dof < 6; ++dof) {
        const double r = base.Radius()[size_t(dof)];
        size_t i = 0;
        while (i < radii.size() && radii[i] != r)
            ++i;
        if (i == radii.size()) {
            radii.push_back(r);
            m_layered.emplace_back(profile, r);
        }
        m_layeredOf[size_t(dof)] = int(i);
    }
}

Matrix6 TRigorousFooting::Base(double omega) const
{
    const TSoil &soil = m_base.Soil();
    // One solution serves every degree of freedom of the same radius.
    std::array<TContinuumDisk::Impedances, 6> disks;
    Matrix6 k = Matrix6::Zero();
    for (size_t dof = 0; dof < 6; ++dof) {
        const double r = m_base.Radius()[dof];
        size_t same = 0;
        while (m_base.Radius()[same] != r)
            ++same;
        if (same == dof)
            disks[dof] = m_layered.empty() ? m_halfSpace.At(omega * r / soil.Vs)
                                           : m_layered[size_t(m_layeredOf[dof])].At(omega);
        const TContinuumDisk::Impedances &disk = disks[same];
        const double scale = m_layered.empty() ? soil.G * (dof < 3 ? r : r * r * r) : 1;
        const Complex value = dof < 2    ? disk.horizontal
                              : dof == 2 ? disk.vertical
                              : dof < 5  ? disk.rocking
                                         : disk.torsion;
        k(Eigen::Index(dof), Eigen::Index(dof)) = value * scale;
    }
    return k;
}

Matrix6 TRigorousFooting::Classic(double omega, TRunNotes &notes) const
{
    return m_classic->At(omega, notes);
}

Matrix6 TRigorousFooting::At(double omega, TRunNotes &notes) const
{
    return m_classic->At(omega, notes) - m_base.At(omega) + Base(omega);
}

void TRigorousFooting::NoteComparison(TRunNotes &notes) const
{
    // The report's names: Kppx is the rocking about y (in the x-z plane), Kppy about x.
    static const char *names[] = {"xx", "yy", "ww", "ppy", "ppx", "zt"};
    const TSoil &soil = m_base.Soil();
    TRunNotes scratch;
    for (const double a0 : {0.5, 1.0, 1.5, 2.0}) {
        const double omega = a0 * soil.Vs / m_base.Radius()[0];
        const Matrix6 classic = m_classic->At(omega, scratch);
        const Matrix6 rigorous = At(omega, scratch);
        std::string row = TNoteText::Format("Impedance models at %1 Hz (a0 = %2), classic / "
                                            "rigorous (difference):",
                                            omega / (2 * std::numbers::pi), a0);
        for (int dof = 0; dof < 6; ++dof) {
            const Complex c = classic(dof, dof), r = rigorous(dof, dof);
            row +=
                TNoteText::Format(" K%1 %2 / %3 (%4 %), C%1 %5 / %6 (%7 %);", names[dof], c.real(),
                                  r.real(), 100 * (r.real() / c.real() - 1), c.imag() / omega,
                                  r.imag() / omega, 100 * (r.imag() / c.imag() - 1));
        }
        notes.Choice(row);
    }
}

} // namespace trem3
