#pragma once
// Sequence tests: RapidCheck drives random sequences of user actions and shrinks
// a failure to its shortest sequence. In the suite a fixed number of cases runs
// from a fixed seed, so a red run can be repeated; by hand, RC_PARAMS chooses
// (for example RC_PARAMS="max_success=5000 seed=7" ./tree_folge_tests).
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>
#include <rapidcheck/state.h>

#include <cstdlib>
#include <string>

#ifndef RIR_FOLGE_FAELLE
#define RIR_FOLGE_FAELLE 50
#endif

namespace rir_folge {
inline const bool umgebung_gesetzt = [] {
  if (std::getenv("RC_PARAMS") == nullptr) {
    const std::string werte = "max_success=" + std::to_string(RIR_FOLGE_FAELLE) + " seed=20261214";
    setenv("RC_PARAMS", werte.c_str(), 0);
  }
  return true;
}();
}  // namespace rir_folge
