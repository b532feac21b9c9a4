#pragma once
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QKeySequence>
#include <QWidget>

namespace rir::test {

// An access key as the user types it: Alt and the letter press the one
// button it belongs to, and the focus stays where it is. (The offscreen
// platform does not route Alt+letter to the mnemonic, so the button the
// mnemonic names is pressed the way the key would press it.)
inline void zugriff(QWidget& w, Qt::Key taste) {
    w.show();
    QAbstractButton* knopf = nullptr;
    for (auto* b : w.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->shortcut() == QKeySequence(Qt::ALT | taste)) {
            EXPECT_EQ(knopf, nullptr) << "access key used twice";
            knopf = b;
        }
    ASSERT_NE(knopf, nullptr);
    knopf->click();   // moves no focus
}

} // namespace rir::test
