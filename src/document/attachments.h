#pragma once

#include "document/draft.h"

namespace compras {

enum class Attachment { memo, foto, sonido };

/// Lets the user see and change an attachment of the draft's header or line. That of a stored row
/// is written at once.
void edit_attachment(Draft& draft, Attachment which, bool en_cabecera);

/// Which attachments the draft's header has, by `Attachment`.
using AttachmentMarks = std::array<bool, 3>;

/// Those of the header that is current in its table or, when none is, those of the draft.
AttachmentMarks attachment_marks(const Draft& draft);

}  // namespace compras
