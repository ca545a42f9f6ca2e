// Stresses that a chart draws from material laws. A law that cannot give a stress (a zero
// Elastic Modulus, a stress-strain file that cannot be read) makes the stress 0 for the
// point, and the failure is told to the user once per command, not once per point. A
// cancelled question of a law (the "Confined" law's) passes on: the command ends there.
#pragma once

#include "model/laws.h"

#include <QStringList>

namespace kova::charts {

class LawFailures {
public:
    // The law's stress, or 0 when it raised a calculation error (its text kept).
    template <class Law> double stressOr0(Law&& law) {
        try {
            return law();
        } catch (const model::CalculationCancelled&) {
            throw;
        } catch (const model::CalculationError& e) {
            note(e.message());
            return 0;
        }
    }
    // Keeps a failure's text (each text once).
    void note(const QString& text);
    bool any() const { return !texts_.isEmpty(); }
    // One information box with every text kept, one a line; nothing when none was kept.
    void report() const;

private:
    QStringList texts_;
};

} // namespace kova::charts
