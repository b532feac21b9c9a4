#include "platform/meldung.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "platform/fenster/fensterregeln.h"

namespace rir {

std::vector<Knopf> knoepfe_von(Knoepfe k) {
    switch (k) {
    case Knoepfe::OK: return {Knopf::OK};
    case Knoepfe::OKAbbrechen: return {Knopf::OK, Knopf::Abbrechen};
    case Knoepfe::AbbrechenWiederholenIgnorieren: return {Knopf::Abbruch, Knopf::Wiederholen, Knopf::Ignorieren};
    case Knoepfe::JaNeinAbbrechen: return {Knopf::Ja, Knopf::Nein, Knopf::Abbrechen};
    case Knoepfe::JaNein: return {Knopf::Ja, Knopf::Nein};
    case Knoepfe::WiederholenAbbrechen: return {Knopf::Wiederholen, Knopf::Abbrechen};
    }
    return {Knopf::OK};
}

const char* knopf_text(Knopf k) {
    switch (k) {
    case Knopf::OK: return "OK";
    case Knopf::Abbrechen: return "&Abbrechen";
    case Knopf::Abbruch: return "&Abbrechen";
    case Knopf::Wiederholen: return "&Wiederholen";
    case Knopf::Ignorieren: return "&Ignorieren";
    case Knopf::Ja: return "&Ja";
    case Knopf::Nein: return "&Nein";
    }
    return "OK";
}

std::optional<Knopf> abbrechende_antwort(Knoepfe k) {
    const auto knoepfe = knoepfe_von(k);
    if (knoepfe.size() == 1) return knoepfe.front();
    for (Knopf a : knoepfe)
        if (a == Knopf::Abbrechen || a == Knopf::Abbruch) return a;
    return std::nullopt;
}

namespace {

// Wide enough for the title, in the bold face title bars use, beside the
// title bar's icon and buttons.
int titelbreite(const QWidget& box) {
    QFont titel = box.font();
    titel.setBold(true);
    return QFontMetrics(titel).horizontalAdvance(box.windowTitle()) + 120;
}

// A box without a cancelling answer stays until one of its buttons is
// pressed: Escape and the close box do nothing, so no question is answered
// by accident.
class Meldungsbox : public QMessageBox {
public:
    Meldungsbox(QWidget* eltern, bool abbrechbar) : QMessageBox(eltern), abbrechbar_(abbrechbar) {
        if (!abbrechbar_) setWindowFlag(Qt::WindowCloseButtonHint, false);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!abbrechbar_ && e->matches(QKeySequence::Cancel)) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        if (!abbrechbar_) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }
    // The box sizes itself by its text; a longer title would be cut in the
    // title bar, which also holds the close box.
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        const int breite = titelbreite(*this);
        if (width() < breite) setFixedWidth(breite);
    }

private:
    bool abbrechbar_;
};

} // namespace

Knopf QtMelder::zeigen(const Meldung& m) {
    const std::optional<Knopf> abbruch = abbrechende_antwort(m.knoepfe);
    // The box stands over the window that shows it, which has the keyboard
    // again once the box is answered.
    const Fokus_zurueck zurueck;
    Meldungsbox box(zurueck.fenster(), abbruch.has_value());
    box.setWindowTitle(QString::fromStdString(m.titel.empty() ? std::string("RIRazer") : m.titel));
    box.setText(QString::fromStdString(m.text));
    switch (m.symbol) {
    case Symbol::Keins: box.setIcon(QMessageBox::NoIcon); break;
    case Symbol::Kritisch: box.setIcon(QMessageBox::Critical); break;
    case Symbol::Frage: box.setIcon(QMessageBox::Question); break;
    case Symbol::Ausrufezeichen: box.setIcon(QMessageBox::Warning); break;
    case Symbol::Information: box.setIcon(QMessageBox::Information); break;
    }
    const auto knoepfe = knoepfe_von(m.knoepfe);
    std::vector<std::pair<QPushButton*, Knopf>> zuordnung;
    for (std::size_t i = 0; i < knoepfe.size(); ++i) {
        const Knopf k = knoepfe[i];
        const auto rolle = (k == Knopf::Abbrechen || k == Knopf::Abbruch) ? QMessageBox::RejectRole
                           : (k == Knopf::Nein)                           ? QMessageBox::NoRole
                                                                          : QMessageBox::AcceptRole;
        auto* b = box.addButton(QString::fromUtf8(knopf_text(k)), rolle);
        zuordnung.emplace_back(b, k);
        if (static_cast<int>(i) == m.standardknopf) box.setDefaultButton(b);
        if (abbruch == k) box.setEscapeButton(b);
    }
    for (;;) {
        box.exec();
        for (const auto& [b, k] : zuordnung)
            if (box.clickedButton() == b) return k;
        // Closed with Escape or the close box: the cancelling answer.
        if (abbruch) return *abbruch;
        // Closed from outside without an answer: the question stands.
    }
}

void QtMelder::piep() { QApplication::beep(); }

Knopf SkriptMelder::zeigen(const Meldung& m) {
    gezeigt.push_back(m);
    const auto knoepfe = knoepfe_von(m.knoepfe);
    if (!antworten.empty()) {
        const Knopf k = antworten.front();
        antworten.pop_front();
        // A question can only be answered with a button it offers: Escape on
        // a box without "Abbrechen" answers nothing. (A box with one button
        // takes whatever comes, as its caller does not ask.)
        if (knoepfe.size() > 1 && std::find(knoepfe.begin(), knoepfe.end(), k) == knoepfe.end())
            throw std::logic_error(std::string("Antwort \"") + knopf_text(k) + "\" gibt es nicht in: " + m.text);
        return k;
    }
    const auto i = static_cast<std::size_t>(m.standardknopf);
    return i < knoepfe.size() ? knoepfe[i] : knoepfe.front();
}

Sanduhr::Sanduhr() : an_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (an_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Sanduhr::~Sanduhr() {
    if (an_) QGuiApplication::restoreOverrideCursor();
}

Knopf Zeiger_Melder::zeigen(const Meldung& m) {
    const bool sanduhr = QGuiApplication::overrideCursor() != nullptr;
    if (sanduhr) QGuiApplication::restoreOverrideCursor();
    const Knopf k = m_.zeigen(m);
    if (sanduhr) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    return k;
}

} // namespace rir
