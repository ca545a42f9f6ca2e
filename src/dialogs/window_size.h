// The window-size dialog without its widgets: four percentages (left, top, width,
// height of a window over its reference area) loaded from and stored to the section
// "Form" of the settings file that Window > Resize wrote, the "Enable Resize" box and
// what its state does to the spinners and value labels.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace kova::dialogs {

// The spinners' fixed ranges, in row order Left, Top, Width, Height.
struct SpinnerRange {
    int min;
    int max;
    int increment;
};
inline constexpr std::array<SpinnerRange, 4> kWindowSizeRanges{
    {{0, 80, 5}, {0, 80, 5}, {20, 100, 5}, {20, 100, 5}}};
// The row captions, which are also the keys of the section "Form".
inline constexpr std::array<const char*, 4> kWindowSizeRows{"Left", "Top", "Width", "Height"};
inline constexpr std::array<int, 4> kWindowSizeDefaults{15, 15, 70, 70};

enum class LabelColour { WindowText, GrayText };

class WindowSizeForm {
public:
    // The dialog's design: unticked box, enabled spinners, labels in the window-text colour.
    WindowSizeForm() = default;

    // Reads the four ratios and "EnableResize" from `file` (defaults 0.15, 0.15, 0.7, 0.7
    // and 1). A ratio becomes a percentage held within its spinner's range; "EnableResize"
    // other than 0 or 1 reads as 1.
    void load(const QString& file);

    const std::array<int, 4>& values() const { return values_; }
    // A spinner step or any value, held within the row's range.
    void setValue(int row, int value);
    bool checked() const { return checked_; }
    // The box's change handler: runs only when the state changes (0 unticked, 1 ticked;
    // anything else is the internal error 51).
    void setCheckState(int state);
    bool spinnersEnabled() const { return spinnersEnabled_; }
    LabelColour labelColour() const { return labelColour_; }

    // "Default...", answered Yes: 15, 15, 70, 70 and the box ticked; nothing written.
    void takeDefaults();

    // OK: writes the four ratios and "EnableResize". Returns 0, or, when a write fails,
    // the cancel code with `error` set to "Can't write <file> (<reason>).".
    int16_t ok(const QString& file, QString* error) const;

private:
    std::array<int, 4> values_ = kWindowSizeDefaults;
    bool checked_ = false;
    bool spinnersEnabled_ = true;
    LabelColour labelColour_ = LabelColour::WindowText;
};

// The percentage shown for a stored ratio: ratio / 0.01, below the range its minimum,
// above it its maximum, else rounded to the nearest whole number, halves to even.
int percentOfRatio(float ratio, const SpinnerRange& range);
// The ratio text stored for a percentage: percent x 0.01 in the general number form.
QString ratioText(int percent);

// Why a write on the settings file fails, for the "Can't write" message.
QString settingsWriteFailure(const QString& file);

} // namespace kova::dialogs
