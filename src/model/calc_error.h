// The one calculation error of the section model: a material law (or another
// computation) met an arithmetic failure that would give an infinite or NaN result. It
// names the object and the reason; the solver turns it into a log row, "Solver end." and
// a false result.
#pragma once

#include <QString>
#include <stdexcept>

namespace kova::model {

class CalculationError : public std::runtime_error {
public:
    CalculationError(const QString& object, const QString& reason)
        : std::runtime_error((object + ": " + reason).toStdString()), object_(object),
          reason_(reason) {}
    const QString& object() const { return object_; }
    const QString& reason() const { return reason_; }
    // "Solid 3: Elastic Modulus is 0." and the like.
    QString message() const { return object_ + ": " + reason_; }

private:
    QString object_;
    QString reason_;
};

} // namespace kova::model
