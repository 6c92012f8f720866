/*
 * Gives each copied style its own picture, while a move hands the picture over.
 */
#include "ui/Style.h"

#include "core/PixelImage.h"

namespace ui
{
Style::Style() = default;
Style::Style(Style &&other) noexcept = default;
Style &Style::operator=(Style &&other) noexcept = default;
Style::~Style() = default;

// A field added to Style must be added to this list too, or copies would miss it.
Style::Style(const Style &other)
	: VerticalAlign(other.VerticalAlign), HorizontalAlign(other.HorizontalAlign),
	  BackgroundHover(other.BackgroundHover), BackgroundNormal(other.BackgroundNormal),
	  BackgroundActive(other.BackgroundActive), BackgroundDisabled(other.BackgroundDisabled),
	  TextHover(other.TextHover), TextNormal(other.TextNormal), TextActive(other.TextActive),
	  TextDisabled(other.TextDisabled), BorderHover(other.BorderHover), BorderNormal(other.BorderNormal),
	  BorderActive(other.BorderActive), BorderExtra(other.BorderExtra), BorderDisabled(other.BorderDisabled),
	  Margin(other.Margin), Border(other.Border), Icon(other.Icon)
{
	SetPicture(other.Picture());
}

Style &Style::operator=(const Style &other)
{
	if (this != &other)
	{
		// The copy is made first, so if it throws, this style is unchanged.
		Style copy(other);
		*this = std::move(copy);
	}
	return *this;
}

void Style::SetPicture(const PixelImage *newPicture)
{
	// The new picture is built before reset frees the old one, so passing the style's own picture
	// works.
	picture.reset(newPicture ? new PixelImage(*newPicture) : nullptr);
}
}
