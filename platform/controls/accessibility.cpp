// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/accessibility.h"

#include "platform/controls/announcer.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace {

// A press from a screen reader does what a click on the control's middle
// would: nothing while the control is hidden or another one lies over it.
bool reachable(QWidget* control)
{
    if (!control->isVisible() || !control->isEnabled()) {
        return false;
    }
    QWidget* window = control->window();
    QWidget* hit = window->childAt(control->mapTo(window, control->rect().center()));
    return hit == control || control->isAncestorOf(hit);
}

// A control that the program moves the keyboard focus to itself, though its
// focus policy keeps clicks and Qt's own Tab chain away.
QAccessible::State focusable(QAccessible::State state)
{
    state.focusable = true;
    return state;
}

template<typename Control>
class PressableAccessible : public QAccessibleWidget
{
public:
    PressableAccessible(Control* control, QAccessible::Role role) : QAccessibleWidget(control, role)
    {
    }

    QAccessible::State state() const override { return focusable(QAccessibleWidget::state()); }
    QStringList actionNames() const override { return {pressAction()}; }
    // The reader waits for our answer while the press runs, and a press may wait for its cue
    // or open an error report: it runs from the event loop once the answer is sent, and only
    // if the control can still be reached then.
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !reachable(widget())) {
            return;
        }
        auto* control = static_cast<Control*>(widget());
        QMetaObject::invokeMethod(
            control,
            [control] {
                if (reachable(control)) {
                    control->click();
                }
            },
            Qt::QueuedConnection);
    }
};

// A picture nobody clicks is a picture; one that takes clicks is a button.
class PictureBoxAccessible : public PressableAccessible<PictureBox>
{
public:
    explicit PictureBoxAccessible(PictureBox* box) : PressableAccessible(box, QAccessible::Button)
    {
    }

    QAccessible::Role role() const override
    {
        return clickable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QAccessible::State state() const override
    {
        return clickable() ? PressableAccessible::state() : QAccessibleWidget::state();
    }
    QStringList actionNames() const override
    {
        return clickable() ? PressableAccessible::actionNames() : QStringList();
    }

private:
    bool clickable() const { return static_cast<PictureBox*>(widget())->isClickable(); }
};

class RotoLabelAccessible : public QAccessibleWidget
{
public:
    explicit RotoLabelAccessible(TXRVRotoLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const auto* label = static_cast<TXRVRotoLabel*>(widget());
            const QString caption = label->caption();
            const bool blank = std::all_of(caption.begin(), caption.end(), [](QChar c) {
                return c == QLatin1Char(' ') || c == QLatin1Char('_');
            });
            return blank && !label->blankName().isEmpty() ? label->blankName() : caption;
        }
        return QAccessibleWidget::text(t);
    }
};

// A text label reads its caption. One with an address is a link: the caption
// is its name, the address its description and value, and it can be pressed.
// A shadow is not showing, so a screen reader passes it by.
// Asked each time, as the address comes after the label is made.
class TextLabelAccessible : public PressableAccessible<TextLabel>
{
public:
    explicit TextLabelAccessible(TextLabel* label)
        : PressableAccessible(label, QAccessible::StaticText)
    {
    }

    QAccessible::Role role() const override
    {
        return link() ? QAccessible::Link : QAccessible::StaticText;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state =
            link() ? PressableAccessible::state() : QAccessibleWidget::state();
        if (label()->isShadow()) {
            state.invisible = true;
        }
        return state;
    }
    QStringList actionNames() const override
    {
        return link() ? PressableAccessible::actionNames() : QStringList();
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty()) {
            return label()->caption();
        }
        if (link() &&
            ((t == QAccessible::Description && label()->accessibleDescription().isEmpty()) ||
             t == QAccessible::Value)) {
            return label()->linkAddress().toString();
        }
        return QAccessibleWidget::text(t);
    }

private:
    TextLabel* label() const { return static_cast<TextLabel*>(widget()); }
    bool link() const { return !label()->linkAddress().isEmpty(); }
};

QAccessibleInterface* describe(const QString& className, QObject* object)
{
    if (className == QLatin1String("Announcer")) {
        return new QAccessibleWidget(static_cast<Announcer*>(object), QAccessible::Notification);
    }
    if (className == QLatin1String("PictureBox")) {
        return new PictureBoxAccessible(static_cast<PictureBox*>(object));
    }
    if (className == QLatin1String("TBSMorphButton")) {
        return new PressableAccessible<TBSMorphButton>(static_cast<TBSMorphButton*>(object),
                                                       QAccessible::Button);
    }
    if (className == QLatin1String("TXRVRotoLabel")) {
        return new RotoLabelAccessible(static_cast<TXRVRotoLabel*>(object));
    }
    if (className == QLatin1String("TextLabel")) {
        return new TextLabelAccessible(static_cast<TextLabel*>(object));
    }
    // A frame round a group that takes the focus stands for the group: "Reihe 2".
    if (className == QLatin1String("GroupFrame")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    }
    return nullptr;
}

} // namespace

void Accessibility::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    Q_UNUSED(installed);
}
