#include "platform/fenster/abdeckung.h"

#include <algorithm>
#include <vector>

#include <QChildEvent>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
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

    bool aktiv() const { return aktiv_; }

    // What lies beneath is found anew: the controls that came beneath the
    // panel since (laid out, shown, moved, resized, added) are taken out of
    // use, those no longer beneath are given back. While it runs, a change
    // it causes itself only asks for another round.
    void folgen() {
        if (!aktiv_) return;
        if (folgt_) {
            nochmal_ = true;
            return;
        }
        folgt_ = true;
        bool fokus_bedeckt = false;
        do {
            nochmal_ = false;
            std::vector<QWidget*> deck, sicht;
            erfassen(deck, sicht);
            beobachten(sicht);
            const QSet<const QWidget*> neu(deck.begin(), deck.end());
            std::vector<QPointer<QWidget>> frei, bleibt;
            QSet<const QWidget*> schon;
            for (const auto& w : bedeckt_) {
                if (!w) continue;
                (neu.contains(w) ? bleibt : frei).push_back(w);
                schon.insert(w);
            }
            bedeckt_.swap(bleibt);
            for (const auto& w : frei) loslassen(w);
            const QWidget* fokus = panel_->window()->focusWidget();
            for (QWidget* w : deck) {
                if (schon.contains(w)) continue;
                if (fokus && (w == fokus || w->isAncestorOf(fokus))) fokus_bedeckt = true;
                bedecken(w);
            }
        } while (nochmal_ && aktiv_);
        folgt_ = false;
        if (fokus_bedeckt && !zeigt_) fokus_hinein();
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
            case QEvent::Resize: folgen(); break;
            case QEvent::ZOrderChange:
                // Raised again over a sibling panel: that one no longer covers it.
                if (aktiv_) {
                    andere_folgen();
                    folgen();
                }
                break;
            default: break;
            }
            return false;
        }
        if (!aktiv_ || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::EnabledChange:
            // The window enabled a covered control: that holds once the panel hides.
            if (w->isEnabled() && std::find(bedeckt_.begin(), bedeckt_.end(), w) != bedeckt_.end()) sperren(w);
            break;
        case QEvent::Show:
        case QEvent::ShowToParent:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange:
        case QEvent::ZOrderChange: folgen(); break;
        case QEvent::ChildAdded: {
            // A control being made: its showing is watched from now on; what
            // it is and where it lies are known once its constructor is done.
            QObject* kind = static_cast<QChildEvent*>(e)->child();
            if (kind->isWidgetType() && kind != panel_) {
                auto* neu = static_cast<QWidget*>(kind);
                if (!beobachtet(neu)) {
                    neu->installEventFilter(this);
                    beobachtet_.emplace_back(neu);
                }
            }
            spaeter_folgen();
            break;
        }
        default: break;
        }
        return false;
    }

private:
    static bool rollinhalt(const QWidget* w) {
        const QWidget* sicht = w->parentWidget();
        const auto* rollen = sicht ? qobject_cast<const QScrollArea*>(sicht->parentWidget()) : nullptr;
        return rollen && rollen->widget() == w;
    }

    static Abdecker* von(const QWidget* w) {
        return w->findChild<Abdecker*>(kName, Qt::FindDirectChildrenOnly);
    }

    bool innen(const QWidget* w) const { return w && (w == panel_ || panel_->isAncestorOf(w)); }

    // A sibling panel shown and lying above this one: nothing of it is covered by this one.
    bool liegt_oben(const QWidget* w) const {
        const Abdecker* a = von(w);
        if (!a || a == this || !a->aktiv_) return false;
        const QObjectList& kinder = panel_->parentWidget()->children();
        return kinder.indexOf(w) > kinder.indexOf(panel_);
    }

    void andere_folgen() {
        for (QObject* o : panel_->window()->findChildren<QObject*>(kName))
            if (auto* a = dynamic_cast<Abdecker*>(o); a && a != this) a->folgen();
    }

    void spaeter_folgen() {
        if (geplant_) return;
        geplant_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                geplant_ = false;
                folgen();
            },
            Qt::QueuedConnection);
    }

    void zeigen() {
        if (aktiv_) return;
        QWidget* fenster = panel_->window();
        QWidget* vorher = fenster->focusWidget();
        fokus_vorher_ = innen(vorher) ? nullptr : vorher;
        aktiv_ = true;
        zeigt_ = true;
        panel_->raise();
        andere_folgen();
        folgen();
        zeigt_ = false;
        if (!vorher || abgedeckt(vorher) || !vorher->isEnabled() || !vorher->isVisibleTo(fenster)) fokus_hinein();
    }

    void verbergen() {
        if (!aktiv_) return;
        aktiv_ = false;
        alle_loslassen();
        for (const auto& w : beobachtet_)
            if (w) w->removeEventFilter(this);
        beobachtet_.clear();
        andere_folgen();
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

    // What the panel covers now (deck), and the containers and controls
    // whose changes can change that (sicht).
    void erfassen(std::vector<QWidget*>& deck, std::vector<QWidget*>& sicht) const {
        QWidget* eltern = panel_->parentWidget();
        if (!eltern) return;
        if (!art_.ganzes_fenster) {
            sammeln(eltern, panel_->geometry(), deck, sicht);
            return;
        }
        // Up to the window's content: a window put into scroll bars keeps them.
        for (QWidget* p = panel_; p->parentWidget() && !p->isWindow() && !rollinhalt(p); p = p->parentWidget()) {
            sicht.push_back(p->parentWidget());
            for (QObject* o : p->parentWidget()->children()) {
                auto* w = qobject_cast<QWidget*>(o);
                if (!w || w == p || w->isWindow()) continue;
                sicht.push_back(w);
                if (p == panel_ && liegt_oben(w)) continue;
                deck.push_back(w);
            }
        }
    }

    // What lies within feld (in the coordinates of in) among in's children.
    void sammeln(QWidget* in, const QRect& feld, std::vector<QWidget*>& deck, std::vector<QWidget*>& sicht) const {
        sicht.push_back(in);
        const bool oberste = in == panel_->parentWidget();
        for (QObject* o : in->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w == panel_ || w->isWindow()) continue;
            sicht.push_back(w);
            if (oberste && liegt_oben(w)) continue;
            const QRect g = w->geometry();
            if (!g.intersects(feld)) continue;
            const bool behaelter = w->focusPolicy() == Qt::NoFocus &&
                                   !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
            if (behaelter && !feld.contains(g))
                sammeln(w, feld.translated(-g.topLeft()), deck, sicht);
            else
                deck.push_back(w);
        }
    }

    bool beobachtet(const QWidget* w) const {
        return std::find(beobachtet_.begin(), beobachtet_.end(), w) != beobachtet_.end();
    }

    void beobachten(const std::vector<QWidget*>& sicht) {
        QSet<const QWidget*> schon;
        std::vector<QPointer<QWidget>> lebend;
        for (const auto& w : beobachtet_)
            if (w) {
                schon.insert(w);
                lebend.push_back(w);
            }
        beobachtet_.swap(lebend);
        for (QWidget* w : sicht)
            if (!schon.contains(w)) {
                schon.insert(w);
                w->installEventFilter(this);
                beobachtet_.emplace_back(w);
            }
    }

    void bedecken(QWidget* w) {
        bedeckt_.emplace_back(w);
        w->setProperty(kZahl, zahl(w) + 1);
        sperren(w);
    }

    void loslassen(QWidget* w) {
        if (!w) return;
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
    bool zeigt_ = false;
    bool folgt_ = false;
    bool nochmal_ = false;
    bool geplant_ = false;
    bool fokus_innen_ = false;
    std::vector<QPointer<QWidget>> bedeckt_;
    // Where a change can bring a control beneath the panel (or take one away).
    std::vector<QPointer<QWidget>> beobachtet_;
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
