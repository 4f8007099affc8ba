#pragma once
// A quick estimate to screen many coils before the full one checks a few: the current-sheet
// formula of Mohan, del Mar Hershenson, Boyd and Lee (IEEE JSSC 34(10), 1999), with the
// coefficients for square and circular spirals (within a few per cent of measurements for their
// planar inductors). An oval or rectangle is taken as the circle or square of the same mean
// perimeter; the full estimate corrects that.

namespace fw {

// Inductance in H of `windungen` turns between the centre-line diameters `innenMil` and
// `aussenMil`, with straight pieces of `stegMil` per half turn.
double StromschichtInduktivitaet(bool rund, double innenMil, double aussenMil, double stegMil,
                                 int windungen);

// The centre-line length in mil of a spiral of `windungen` turns from radius `r0Mil` at pitch
// `schrittMil`, with straight pieces of `stegMil` twice a turn.
double Spirallaenge(bool rund, double r0Mil, double schrittMil, double stegMil, int windungen);

}  // namespace fw
