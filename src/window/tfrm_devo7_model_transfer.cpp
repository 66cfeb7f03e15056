// The window's transfer command.

#include "window/tfrm_devo7_model.h"
#include "transfer/transfer_dialog.h"

namespace trimwell {

void TfrmDevo7Model::acDevoTransferExecute() {
  // The working record stays the baseline of the modified state: the dialog gets what the
  // controls hold, and only a download replaces the working record.
  ModelRecord record{};
  StoreControls(record);
  if (!ShowTransferDialog(config_, dialogs_, modified_, record)) return;
  working_record_ = record;
  RefreshControls(working_record_);
}

}  // namespace trimwell
