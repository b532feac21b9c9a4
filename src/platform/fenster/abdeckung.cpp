#include "platform/fenster/abdeckung.h"

#include <algorithm>
#include <vector>

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>

namespace rir {

namespace {

constexpr const char* kName = "rir_abdeckung";

// How many shown panels cover a control now.
constexpr const char* kZahl = "rir_abgedeckt";

int zahl(const QWidget* w) { return w->property(kZahl).toInt(); }

// Disabled as by a disabled parent: the control's own flag stays what the
// window set, and a later setEnabled(false) of the window is kept in it.
void sperren(QWidget* w) {
    if (!w->isEnabled()) return;
    w->setEnabled(false);
    w->setAttribute(Qt::WA_ForceDisabled, false);
}

// Enabled again unless the window disabled it itself; a control whose
// parent is disabled stays so until the parent comes back.
void freigeben(QWidget* w) {
    if (w->testAttribute(Qt::WA_ForceDisabled)) return;
    w->setEnabled(true);
}

class Abdecker : public QObject {
public:
    Abdecker(QWidget* panel, Abdeckung art) : QObject(panel), panel_(panel), art_(art) {
        setObjectName(kName);
        panel->installEventFilter(this);
        if (!panel->isHidden()) zeigen();
    }

    // A sibling panel shown after this one lies above it: nothing of it is
    // covered by this one any more.
    void oben_liegt(QWidget* oben) {
        if (!aktiv_ || oben->parentWidget() != panel_->parentWidget()) return;
        auto weg = std::stable_partition(bedeckt_.begin(), bedeckt_.end(), [oben](const QPointer<QWidget>& w) {
            return w && w != oben && !oben->isAncestorOf(w);
        });
        std::vector<QPointer<QWidget>> frei(weg, bedeckt_.end());
        bedeckt_.erase(weg, bedeckt_.end());
        for (const auto& w : frei) loslassen(w);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == panel_) {
            switch (e->type()) {
            case QEvent::ShowToParent:
            case QEvent::Show:   // also shown with its parent, never shown by itself
                zeigen();
                break;
            case QEvent::Hide: fokus_innen_ = innen(panel_->window()->focusWidget()); break;
            case QEvent::HideToParent: verbergen(); break;
            case QEvent::Move:
            case QEvent::Resize:
                if (aktiv_) {
                    alle_loslassen();
                    decken();
                }
                break;
            default: break;
            }
            return false;
        }
        // The window enabled a covered control: that holds once the panel hides.
        if (e->type() == QEvent::EnabledChange && aktiv_ && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isEnabled()) sperren(w);
        }
        return false;
    }

private:
    static bool rollinhalt(const QWidget* w) {
        const QWidget* sicht = w->parentWidget();
        const auto* rollen = sicht ? qobject_cast<const QScrollArea*>(sicht->parentWidget()) : nullptr;
        return rollen && rollen->widget() == w;
    }

    bool innen(const QWidget* w) const { return w && (w == panel_ || panel_->isAncestorOf(w)); }

    void zeigen() {
        if (aktiv_) return;
        QWidget* fenster = panel_->window();
        QWidget* vorher = fenster->focusWidget();
        fokus_vorher_ = innen(vorher) ? nullptr : vorher;
        aktiv_ = true;
        panel_->raise();
        for (QObject* o : fenster->findChildren<QObject*>(kName))
            if (auto* a = dynamic_cast<Abdecker*>(o); a && a != this) a->oben_liegt(panel_);
        decken();
        if (!vorher || abgedeckt(vorher) || !vorher->isEnabled() || !vorher->isVisibleTo(fenster)) fokus_hinein();
    }

    void verbergen() {
        if (!aktiv_) return;
        aktiv_ = false;
        alle_loslassen();
        QWidget* fenster = panel_->window();
        QWidget* jetzt = fenster->focusWidget();
        const bool zurueck = fokus_innen_ || !jetzt || innen(jetzt);
        fokus_innen_ = false;
        if (zurueck && fokus_vorher_ && fokus_vorher_->isEnabled() && fokus_vorher_->isVisibleTo(fenster))
            fokus_vorher_->setFocus(Qt::OtherFocusReason);
    }

    void fokus_hinein() {
        QWidget* fenster = panel_->window();
        auto geht = [&](QWidget* w) {
            return w && innen(w) && w->isEnabled() && w->isVisibleTo(fenster) && (w->focusPolicy() & Qt::TabFocus);
        };
        if (geht(art_.fokus)) {
            art_.fokus->setFocus(Qt::TabFocusReason);
            return;
        }
        for (QWidget* n = fenster->nextInFocusChain(); n && n != fenster; n = n->nextInFocusChain())
            if (geht(n)) {
                n->setFocus(Qt::TabFocusReason);
                return;
            }
    }

    void decken() {
        QWidget* eltern = panel_->parentWidget();
        if (!eltern) return;
        if (!art_.ganzes_fenster) {
            sammeln(eltern, panel_->geometry());
            return;
        }
        // Up to the window's content: a window put into scroll bars keeps them.
        for (QWidget* p = panel_; p->parentWidget() && !p->isWindow() && !rollinhalt(p); p = p->parentWidget())
            for (QObject* o : p->parentWidget()->children()) {
                auto* w = qobject_cast<QWidget*>(o);
                if (w && w != p && !w->isWindow()) bedecken(w);
            }
    }

    // What lies within feld (in the coordinates of in) among in's children.
    void sammeln(QWidget* in, const QRect& feld) {
        for (QObject* o : in->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w == panel_ || w->isWindow()) continue;
            const QRect g = w->geometry();
            if (!g.intersects(feld)) continue;
            const bool behaelter = w->focusPolicy() == Qt::NoFocus &&
                                   !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
            if (behaelter && !feld.contains(g))
                sammeln(w, feld.translated(-g.topLeft()));
            else
                bedecken(w);
        }
    }

    void bedecken(QWidget* w) {
        bedeckt_.emplace_back(w);
        w->setProperty(kZahl, zahl(w) + 1);
        w->installEventFilter(this);
        sperren(w);
    }

    void loslassen(QWidget* w) {
        if (!w) return;
        w->removeEventFilter(this);
        const int n = zahl(w) - 1;
        w->setProperty(kZahl, n > 0 ? QVariant(n) : QVariant());
        if (n <= 0) freigeben(w);
    }

    void alle_loslassen() {
        std::vector<QPointer<QWidget>> frei;
        frei.swap(bedeckt_);
        for (const auto& w : frei) loslassen(w);
    }

    QWidget* panel_;
    Abdeckung art_;
    bool aktiv_ = false;
    bool fokus_innen_ = false;
    std::vector<QPointer<QWidget>> bedeckt_;
    QPointer<QWidget> fokus_vorher_;
};

} // namespace

void abdeckend(QWidget* panel, Abdeckung art) { new Abdecker(panel, art); }

bool abgedeckt(const QWidget* w) {
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (zahl(w) > 0) return true;
    return false;
}

bool maus_nimmt(const QWidget* w) { return w && w->isEnabled() && !abgedeckt(w); }

} // namespace rir
