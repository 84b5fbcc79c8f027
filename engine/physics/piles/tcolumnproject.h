#pragma once

#include "physics/tbaseimpedance.h"

namespace trem3 {

// The impedance models of a project's pile group (PILE) and embedded multi-layer column
// (MULTILAYER), built from the project's pile constants and tables. Raise EInputError for
// input they cannot analyse; record their modelling choices in `notes`.
std::unique_ptr<TBaseImpedance> PileGroupFromProject(const tremola::TProgramData &project,
                                                     TRunNotes &notes);
std::unique_ptr<TBaseImpedance> MultilayerFromProject(const tremola::TProgramData &project,
                                                      TRunNotes &notes);

} // namespace trem3
