// Something a material or the UI can sample: an uploaded image or a render texture's colour.
#pragma once

namespace engine {

class Texture {
public:
    virtual ~Texture() = default;
    // The GL texture name, made or refreshed as needed. Needs a current context.
    virtual unsigned Handle() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Render textures keep their first row at the bottom; images keep it at the top.
    virtual bool BottomRowFirst() const { return false; }
};

} // namespace engine
