#pragma once
// Sequence tests: RapidCheck drives random sequences of user actions and shrinks
// a failure to its shortest sequence. In the suite a fixed number of cases runs
// from a fixed seed, so a red run can be repeated. RIR_FOLGE_FAELLE (and
// RIR_FOLGE_SAAT) in the environment run more cases (from another seed): the
// longer sweep of scripts/folgen.sh. RC_PARAMS, when set, takes over whole
// (for example RC_PARAMS="max_success=5000 seed=7" ./tree_folge_tests).
// RapidCheck prints the configuration it runs, seed included.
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
        const char* faelle = std::getenv("RIR_FOLGE_FAELLE");
        const char* saat = std::getenv("RIR_FOLGE_SAAT");
        const std::string werte =
            "max_success=" + (faelle && *faelle ? std::string(faelle) : std::to_string(RIR_FOLGE_FAELLE)) +
            " seed=" + (saat && *saat ? std::string(saat) : std::string("20261214"));
        setenv("RC_PARAMS", werte.c_str(), 0);
    }
    return true;
}();
}  // namespace rir_folge
