// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_TESTS_SUPPORT_UNICODE_NAMES_H_
#define TRIMWELL_TESTS_SUPPORT_UNICODE_NAMES_H_

namespace trimwell::testing {

// File and folder names as UTF-8, beyond any one 8-bit code page: Latin-1 accents, Cyrillic,
// Greek, CJK and an emoji outside the basic plane (a surrogate pair in UTF-16).
inline constexpr const char* kUnicodeNames[] = {
    "Mod\xc3\xa8le fa\xc3\xa7"
    "ade \xc3\xa9t\xc3\xa9",                                     // Modèle façade été
    "\xd0\x9c\xd0\xbe\xd0\xb4\xd0\xb5\xd0\xbb\xd1\x8c",          // Модель
    "\xce\x9c\xce\xbf\xce\xbd\xcf\x84\xce\xad\xce\xbb\xce\xbf",  // Μοντέλο
    "\xe6\xa8\xa1\xe5\x9e\x8b \xe3\x83\x98\xe3\x83\xaa",         // 模型 ヘリ
    "heli \xf0\x9f\x9a\x81",                                     // heli 🚁
};

}  // namespace trimwell::testing

#endif  // TRIMWELL_TESTS_SUPPORT_UNICODE_NAMES_H_
