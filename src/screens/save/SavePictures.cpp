/*
 * Gives out the dialogs' pictures, compiling only if each array holds 2 + 200 * 200 * 4 = 160002
 * bytes.
 */
#include "screens/save/SavePictures.h"
#include "screens/save/LocalSavePicture.h"
#include "screens/save/UploadPicture.h"

static_assert(UploadPictureLength == SavePictures::Length && LocalSavePictureLength == SavePictures::Length,
	"a save dialog's picture is 200 x 200 with its two size bytes");

namespace SavePictures
{
const unsigned char *Upload()
{
	return UploadPicture;
}

const unsigned char *LocalSave()
{
	return LocalSavePicture;
}
}
