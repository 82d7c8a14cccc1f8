#include "app/windows/ProgramIcon.h"

#include <BinaryData.h>

namespace ProgramIcon
{
juce::Image get()
{
    const auto hash = (juce::int64) (juce::pointer_sized_int) BinaryData::tavloeditor_svg + size;
    auto icon = juce::ImageCache::getFromHashCode (hash);

    if (icon.isValid())
        return icon;

    icon = juce::Image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());

    if (auto picture = juce::Drawable::createFromImageData (BinaryData::tavloeditor_svg, BinaryData::tavloeditor_svgSize))
    {
        // The whole view box, its margins too, as the desktop draws the installed file;
        // the drawable's own bounds would be only what it paints.
        auto area = picture->getDrawableBounds();

        if (auto* composite = dynamic_cast<juce::DrawableComposite*> (picture.get()))
            area = composite->getContentArea();

        juce::Graphics g (icon);
        picture->draw (g, 1.0f, juce::RectanglePlacement (juce::RectanglePlacement::centred).getTransformToFit (area, icon.getBounds().toFloat()));
    }

    juce::ImageCache::addImageToCache (icon, hash);
    return icon;
}

juce::ComponentPeer* giveTo (juce::ComponentPeer* peer)
{
    // Without a display the peer has no native window to carry it.
    if (peer != nullptr && peer->getNativeHandle() != nullptr)
        peer->setIcon (get());

    return peer;
}
} // namespace ProgramIcon
