// Frame layer (src/frame): the main window as the windows below it see it, so that every
// include points down; src/app installs the real ports at start-up.
//
// The command surface: the main window's menu items and toolbar buttons as the core sets
// and reads them. Items are addressed by their name and index in the menu tree
// (frame_layout.h), buttons by their key. An item and its toolbar button are separate
// things: whoever sets an item that has a button gives the button the value read back
// from the item right after (the mirror helpers below do both).
//
// The main window installs a surface over its QActions; until then, and in tests, a
// memory surface holds the design states of the tables and records every write.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

namespace kova::app {

class CommandSurface {
public:
    virtual ~CommandSurface() = default;
    // An item or key that does not exist raises the internal error 51.
    virtual bool itemEnabled(const QString& name, int16_t index) const = 0;
    virtual void setItemEnabled(const QString& name, int16_t index, bool on) = 0;
    virtual bool itemVisible(const QString& name, int16_t index) const = 0;
    virtual void setItemVisible(const QString& name, int16_t index, bool on) = 0;
    virtual bool itemChecked(const QString& name, int16_t index) const = 0;
    virtual void setItemChecked(const QString& name, int16_t index, bool on) = 0;
    virtual QString itemCaption(const QString& name, int16_t index) const = 0;
    virtual void setItemCaption(const QString& name, int16_t index, const QString& caption) = 0;
    virtual QString itemTag(const QString& name, int16_t index) const = 0;
    virtual void setItemTag(const QString& name, int16_t index, const QString& tag) = 0;

    virtual bool buttonEnabled(const QString& key) const = 0;
    virtual void setButtonEnabled(const QString& key, bool on) = 0;
    virtual bool buttonVisible(const QString& key) const = 0;
    virtual void setButtonVisible(const QString& key, bool on) = 0;
    virtual QString buttonToolTip(const QString& key) const = 0;
    virtual void setButtonToolTip(const QString& key, const QString& tip) = 0;
};

// The installed surface; never null.
CommandSurface& commands();
// Installs a surface (null goes back to the program's memory surface).
void installCommands(CommandSurface* surface);

// Sets the item's Enabled (Visible) and gives the button `key` the value read back from
// the item. An empty key sets the item only.
void setEnabledMirrored(const QString& name, int16_t index, bool on, const QString& key = {});
void setVisibleMirrored(const QString& name, int16_t index, bool on, const QString& key = {});

// A surface in memory, starting from the design states of the menu tree and toolbar
// (everything enabled and visible, the hidden and checked items as designed, captions as
// designed, tags empty, tool tips = keys). `writes` records every set, in order, as
// "enabled mnuFileManage(0) on", "visible mnuFileJob(1) off", "checked ... on",
// "caption ... Beam", "tag ... Beam", "button enabled New on", "button visible Start on",
// "button tip Solid Add Solid" (an item without index is written without brackets).
class MemoryCommandSurface final : public CommandSurface {
public:
    MemoryCommandSurface();
    QStringList writes;

    bool itemEnabled(const QString& name, int16_t index) const override;
    void setItemEnabled(const QString& name, int16_t index, bool on) override;
    bool itemVisible(const QString& name, int16_t index) const override;
    void setItemVisible(const QString& name, int16_t index, bool on) override;
    bool itemChecked(const QString& name, int16_t index) const override;
    void setItemChecked(const QString& name, int16_t index, bool on) override;
    QString itemCaption(const QString& name, int16_t index) const override;
    void setItemCaption(const QString& name, int16_t index, const QString& caption) override;
    QString itemTag(const QString& name, int16_t index) const override;
    void setItemTag(const QString& name, int16_t index, const QString& tag) override;

    bool buttonEnabled(const QString& key) const override;
    void setButtonEnabled(const QString& key, bool on) override;
    bool buttonVisible(const QString& key) const override;
    void setButtonVisible(const QString& key, bool on) override;
    QString buttonToolTip(const QString& key) const override;
    void setButtonToolTip(const QString& key, const QString& tip) override;

private:
    struct Item {
        bool enabled = true;
        bool visible = true;
        bool checked = false;
        QString caption;
        QString tag;
    };
    struct Button {
        bool enabled = true;
        bool visible = true;
        QString tip;
    };
    Item& item(const QString& name, int16_t index);
    const Item& item(const QString& name, int16_t index) const;
    Button& button(const QString& key);
    const Button& button(const QString& key) const;

    QHash<std::pair<QString, int>, Item> items_;
    QHash<QString, Button> buttons_;
};

// "mnuFileManage(0)" or "mnuFileExit": an item as messages and records name it.
QString itemLabel(const QString& name, int16_t index);

} // namespace kova::app
