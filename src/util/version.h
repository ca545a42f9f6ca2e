// The program's identity: its one version number (the project version set in the build),
// the texts of its version resource, its home page, and the opening of an address in the
// user's browser (Help > Home Page and the About box go through it; tests install a
// recorder).
#pragma once

#include <QString>
#include <functional>

namespace kova::util {

struct VersionInfo {
    int major = 0;
    int minor = 0;
    int revision = 0;
    QString productName;
    QString trademarks;
    QString copyright;
    QString company;
    QString comments;
};

// This build's version and texts.
const VersionInfo& programVersion();

// The home page address: the program has none yet, so the commands that open it say
// "Home page is not available now.".
inline const QString kHomePage;

// Opens an address with the desktop's handler and returns whether it was handed over.
using UrlOpener = std::function<bool(const QString& address)>;
// Installs the opener; an empty one goes back to the desktop's handler.
void setUrlOpener(UrlOpener opener);
bool fncUtilOpenUrl(const QString& address);

} // namespace kova::util
