/*
 * Joins the update run to its window. Bootloader is the dialog the user operates and, through a
 * private base, also the Updateanzeige that Bootloader_Dialog reports to. The run exists only
 * inside starten, so the flags below carry requests between it and handlers called meanwhile. File
 * chooser, transport factory and times can be replaced, but must be set before a start button is
 * released.
 */
#pragma once
// The update window "Update-Assistent": leads the user through replacing the
// controller's operating system, over the COM port or through the serial
// device server, whichever the connection options name.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "link/leitung.h"
#include "link/update/bootloader_ablauf.h"
#include "link/update/updatetransport.h"
#include "platform/nsio.h"

class QGroupBox;
namespace rir {
class MausKnopf;
}
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace rir {

class Einstellungsspeicher;

// The base Updateanzeige is private, so only the class itself can hand itself out as the display,
// as starten does.
class Bootloader : public QDialog, private Updateanzeige {
    Q_OBJECT
public:
    // Chooses the update file: folder and filter in, full path out ("" when cancelled).
    using Dateiwahl = std::function<std::string(const std::string& ordner, const std::string& filter)>;
    // Makes the transport for the link kind (tests hand in their own).
    using Transportfabrik = std::function<std::unique_ptr<Updatetransport>(bool tcp)>;

    Bootloader(Verbindung& v, const std::string& Standardordner, Melder& melder, Uhr& uhr,
               const Einstellungsspeicher* einstellungen, QWidget* parent = nullptr);
    ~Bootloader() override;

    void setze_dateiwahl(Dateiwahl w) { dateiwahl_ = std::move(w); }
    void setze_transportfabrik(Transportfabrik f) { fabrik_ = std::move(f); }
    // Copied when an update starts, so a change made during a run has no effect on it.
    void setze_zeiten(Bootloader_Zeiten z) { zeiten_ = z; }

    static constexpr const char* kDateifilter = "Update VEVavezov (*.s19)|*.s19|Alles (*.*)|*.*";

    // Handlers
    void Form_Load();
    void Command9_MouseUp(int knopf, int shift);
    void Command10_MouseUp(int knopf, int shift);
    void Command8_Click();
    void Text4_Click();

    bool laeuft() const { return laeuft_; }
    std::optional<Bootloader_Dialog::Ergebnis> letztes_ergebnis() const { return ergebnis_; }
    // While a run exists its own flag counts; before and after it, the copy in stop_.
    std::int16_t Stop_Update() const { return dialog_ ? dialog_->Stop_Update : stop_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void starten(bool tcp);
    void schliessen();
    // Updateanzeige
    void schritt(int nummer, const std::string& text) override;
    void protokoll(const std::string& text) override;
    void fortschritt_bereich(double maximum) override;
    void fortschritt(double wert) override;
    void fortschritt_zeigen(bool) override;
    void sanduhr(bool) override;
    void schliessen_moeglich(bool) override;
    void dateipfad(const std::string&) override;
    int ascii_verzoegerung(int bisher) override;

    Verbindung& v_;
    std::string standardordner_;
    Melder& melder_;
    Uhr& uhr_;
    // This window's link object, with commands switched off; the version query uses a copy that
    // allows them.
    Leitung leitung_;
    std::unique_ptr<Nsio> nsio_;
    Dateiwahl dateiwahl_;
    Transportfabrik fabrik_;
    Bootloader_Zeiten zeiten_;
    // Set only while starten is inside a run. Null also during the file choice, so users of it
    // must check.
    std::unique_ptr<Bootloader_Dialog> dialog_;

    std::string Update_Datei;
    // The initial value matches the radio button that Form_Load checks.
    std::int16_t Ascii_Verzoegerung = 1;
    std::string Schnittstelle_Text;
    std::int16_t stop_ = 0;
    // schliessen_verlangt_ is not taken back once set, so a second close request during the run is
    // ignored. sanduhr_ tells whether an override cursor of this window is in place.
    bool laeuft_ = false, schliessen_verlangt_ = false, sanduhr_ = false, ueber_tcp_ = false;
    // Empty until the first run has ended.
    std::optional<Bootloader_Dialog::Ergebnis> ergebnis_;

    MausKnopf *Command9, *Command10;
    QPushButton* Command8;
    QLineEdit *Text2, *Text4;
    QGroupBox *Frame1, *Frame2;
    std::array<QLabel*, 7> Label{};          // [1..6]
    QPlainTextEdit* Text1;
    QProgressBar* ProgressBar1;
    std::array<QRadioButton*, 3> Option1{};
    QLabel *Label8, *Label11;
};

} // namespace rir
