/*
 * Gives the preview observer and base preview classes their defaulted destructors.
 */
#include <Livewell/PreviewObserver.h>
#include <Livewell/PreviewICamera.h>

namespace Livewell {

CPreviewObserver::~CPreviewObserver() = default;
CBasePreview::~CBasePreview() = default;

} // namespace Livewell
