/*
 * Checks the label built from a coil and its electrics. The turn count always appears, the
 * inductance only once its state is Berechnet, and a negative count shows as 0.
 */
#include "elektrik/Bauteilwert.h"

#include <gtest/gtest.h>

namespace {

TEST(Bauteilwert, NamesTheTurnsUsedAndTheInductanceOnceKnown) {
    fw::Spulenparameter spule = fw::Standardspule();
    fw::Elektrik elektrik;
    EXPECT_EQ(fw::Bauteilwert(spule, elektrik), "5 Wdg.");
    elektrik.Stand = fw::Induktivitaetsstand::Berechnet;
    elektrik.Induktivitaet = 611.1e-9;
    EXPECT_EQ(fw::Bauteilwert(spule, elektrik), "5 Wdg., 611.1 nH");
    // Overlapping tracks keep the stored 611.1 nH out of the label.
    elektrik.Stand = fw::Induktivitaetsstand::Ueberlappend;
    EXPECT_EQ(fw::Bauteilwert(spule, elektrik), "5 Wdg.");
    elektrik.Stand = fw::Induktivitaetsstand::Abgebrochen;
    spule.Windungen = -4;  // counts as no turn
    EXPECT_EQ(fw::Bauteilwert(spule, elektrik), "0 Wdg.");
}

}  // namespace
