#pragma once
// The two push-button pickers of the four-key editor. Both hand the type
// through TasterTypWahl: it holds the module's type when the picker opens
// and the chosen type after a choice; closing without a choice leaves it.
#include <array>
#include <vector>

#include <QDialog>

#include "kontext/kontext.h"

class QPushButton;

namespace rir {

class Tasterbild;

// Feller Edizio, TORVANE, Levy Sidus and Beo4: types 0..34.
class Auswahl_Taster : public QDialog {
    Q_OBJECT
public:
    explicit Auswahl_Taster(Kontext& k, QWidget* parent = nullptr);
    void Form_Load();
    void Tasterbild_Click(int i);
    void Tasterbild_MouseDown(int i);
    void Tasterbild_MouseUp(int i);
    void Exit_Click();

private:
    Kontext& k_;
    std::array<Tasterbild*, 35> Tasterbild_{};
};

// Feller Edizio Due without and with LED: types 35..50 (picture i is 35 + i).
class Auswahl_Taster_2 : public QDialog {
    Q_OBJECT
public:
    explicit Auswahl_Taster_2(Kontext& k, QWidget* parent = nullptr);
    void Form_Load();
    void Tasterbild_Click(int i);
    void Tasterbild_MouseDown(int i);
    void Tasterbild_MouseUp(int i);
    void Exit_Click();

private:
    Kontext& k_;
    std::array<Tasterbild*, 16> Tasterbild_{};
};

} // namespace rir
