#pragma once
#include <QDialog>

#include "kontext/kontext.h"

class QCalendarWidget;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace rir {

// "Sonnen-Info": sun times of the site for a chosen day, and the yearly list.
class Uhr_Astro_Rechner : public QDialog {
    Q_OBJECT
public:
    explicit Uhr_Astro_Rechner(Kontext& k, QWidget* parent = nullptr);
    ~Uhr_Astro_Rechner() override;

    void Form_Load();
    void Sonneninfo_Tag();
    void Command1_Click();   // "&Schliessen"
    void Command3_Click();   // "&Zeiten auflisten"
    void Command5_Click();   // "&Datum auswählen"
    void Text1_Click();
    void Kalender_DateClick(const QDate& tag);
    void Form_Click();
    void Frame1_Click();
    void Frame2_Click();

protected:
    // Escape with the calendar open closes the calendar only.
    void keyPressEvent(QKeyEvent* e) override;

private:
    DatumZeit gewaehlter_tag() const;

    Kontext& k_;
    QGroupBox* Frame1_;
    QGroupBox* Frame2_;
    QLineEdit* Text1_;
    QLineEdit* Text4_;
    QLineEdit* Text5_;
    QLineEdit* Text6_;
    QLineEdit* Text7_;
    QLineEdit* Text8_;
    QPlainTextEdit* Text9_;
    QCalendarWidget* Kalender_;
    DatumZeit tag_ = 0;
};

} // namespace rir
