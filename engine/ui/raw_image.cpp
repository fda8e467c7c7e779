/*
 * Emits one quad over the element's local rectangle, showing the uvRect part of texture.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

void RawImage::PopulateMesh(UiMeshBuilder& mesh, const RectTransform& rect) {
    mesh.SetTexture(texture);
    mesh.Quad(rect.LocalRect(), uvRect, DrawColor());
}

} // namespace engine::ui
