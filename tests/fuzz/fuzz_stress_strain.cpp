// The stress-strain file: the bytes as the file a Solid's and a Bar's Type name. The files
// are read as before a run, and on a file that was accepted the law is evaluated at its
// points, between them and outside them, one after the other as the solver moves.
#include "support.h"

#include "model/laws.h"
#include "model/records.h"

#include <QDir>
#include <vector>

using namespace kova;

namespace {

// Strains to look up: every point (at most a few dozen), the midpoints, and values
// outside, in an order that moves the cursor up and down.
std::vector<double> strainsFor(const std::vector<double>& points) {
    std::vector<double> x{0.0, -1.0, 1.0, 1e300, -1e300, 5e-324};
    const size_t n = points.empty() ? 0 : points.size() - 1; // the last element is spare
    for (size_t i = 0; i < n && i < 40; ++i) {
        x.push_back(points[i]);
        if (i + 1 < n) x.push_back(points[i] / 2 + points[i + 1] / 2);
    }
    for (size_t i = n; i-- > 0 && x.size() < 120;)
        x.push_back(points[i]);
    return x;
}

template <class Evaluate> void evaluate(const std::vector<double>& strains, Evaluate stressAt) {
    for (double x : strains) {
        try {
            stressAt(x);
        } catch (const model::CalculationError&) {
            // A stress that is no finite number ends the run with a message: allowed.
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = QDir(fuzz::folder()).filePath(QStringLiteral("curve.ss"));
    fuzz::writeFile(path, fuzz::bytesOf(data, size));

    model::gSolid.assign(2, model::typSolid{});
    model::gSolid[0].Use = true;
    model::gSolid[0].Type = path;
    model::gSolidCount = 1;
    model::gBar.assign(2, model::typBar{});
    model::gBar[0].Use = true;
    model::gBar[0].Type = path;
    model::gBarCount = 1;
    model::gPreTendonCount = 0;
    model::gPosTendonCount = 0;

    const QStringList messages = model::loadStressStrainFiles();
    model::typSolid& solid = model::gSolid[0];
    model::typBar& bar = model::gBar[0];
    if (!messages.isEmpty()) {
        fuzz::require(messages.size() == 1 && !solid.FileLoaded && !bar.FileLoaded,
                      "a refused file is named once and marks no record read");
        return 0;
    }
    fuzz::require(solid.FileLoaded && bar.FileLoaded && solid.FileStrain.size() >= 2,
                  "an accepted file gives at least one point");
    const std::vector<double> strains = strainsFor(solid.FileStrain);
    evaluate(strains, [&](double x) { return model::fncSSSolid(x, solid); });
    evaluate(strains, [&](double x) { return model::fncSSBar(x, bar); });
    return 0;
}
