#pragma once
// The access keys a window offers at a moment: each key and the buttons it
// would press, of those the user can press now (shown and enabled).
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QKeySequence>
#include <QWidget>

namespace rir::test {

inline std::map<QKeySequence, std::vector<std::string>> zugriffstasten(QWidget& fenster) {
    std::map<QKeySequence, std::vector<std::string>> m;
    for (auto* b : fenster.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && !b->shortcut().isEmpty())
            m[b->shortcut()].push_back(b->objectName().toStdString());
    return m;
}

// Every access key presses one button, and Alt with each given letter
// presses the button named beside it.
inline void zugriffstasten_pruefen(QWidget& fenster, const std::map<Qt::Key, QAbstractButton*>& erwartet) {
    const auto m = zugriffstasten(fenster);
    for (const auto& [taste, knoepfe] : m)
        EXPECT_EQ(knoepfe.size(), 1u) << taste.toString().toStdString() << ": " << knoepfe.front() << ", "
                                      << knoepfe.back();
    for (const auto& [t, b] : erwartet) {
        const auto i = m.find(QKeySequence(Qt::ALT | t));
        ASSERT_NE(i, m.end()) << b->objectName().toStdString();
        EXPECT_EQ(i->second.front(), b->objectName().toStdString());
    }
}

} // namespace rir::test
