/*
 * Keeps each distinct failure text once, in the order first seen, and shows them all, one per
 * line, in a single information box.
 */
#include "charts/law_failures.h"

#include "platform/ports.h"

namespace kova::charts {

void LawFailures::note(const QString& text) {
    if (!texts_.contains(text)) texts_ << text;
}

void LawFailures::report() const {
    if (texts_.isEmpty()) return;
    platform::messageBox(texts_.join(QLatin1Char('\n')), platform::Buttons::Ok,
                         platform::Icon::Information);
}

} // namespace kova::charts
