#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QAction;
class QMenu;

// Reads or runs the popup menu that a call opens, with nobody at the screen: the first
// menu shown while the call runs is caught once its modal loop runs, then read and
// closed, or closed with one of its entries triggered as a click would. Whatever the
// call does, the menu it opens is closed again, so no run waits on it.
class OxMenuProbe : public QObject
{
    Q_OBJECT
public:
    enum Outcome { Triggered, Disabled, NoSuchEntry, NoMenu };

    // Runs open(); the menu's entries go to *entries. False when no menu opened.
    static bool read(const std::function<void()>& open, QVariantList* entries);
    // Runs open() and clicks the entry at the path of entry texts ("Set/Scalars...") in
    // the menu it opens. A disabled entry is not run, as for a click.
    static Outcome trigger(const std::function<void()>& open, const QStringList& path);

    // Each visible entry as {text, enabled, separator, submenu}, submenus filled in turn;
    // texts without their mnemonic marks.
    static QVariantList entries(const QMenu* menu);
    // The entry at the path, looking into submenus; null when a step matches nothing.
    static QAction* findEntry(const QMenu* menu, const QStringList& path);
    static QString plainText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OxMenuProbe(const std::function<void(QMenu*)>& onMenu);
    ~OxMenuProbe() override;
    // Runs open() with the probe armed; true when a menu was caught.
    bool run(const std::function<void()>& open);

    std::function<void(QMenu*)> m_onMenu;
    bool m_caught = false;
};
