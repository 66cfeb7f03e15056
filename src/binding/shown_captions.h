// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) The Trimwell authors

#ifndef TRIMWELL_BINDING_SHOWN_CAPTIONS_H_
#define TRIMWELL_BINDING_SHOWN_CAPTIONS_H_

#include "pages/field_finder.h"

namespace trimwell {

class ControlBinder;

// What Find reads of a window's pages: a built widget's caption as it shows it now (translated,
// or set by the rules), a caption of a page not built yet as designed, translated; and the
// fields' names in the language of the run.
[[nodiscard]] FieldFinder::Texts ShownCaptions(const ControlBinder& binder);

}  // namespace trimwell

#endif  // TRIMWELL_BINDING_SHOWN_CAPTIONS_H_
