/*
 * Wraps the chosen record in a unique_ptr and passes its ownership to the controller.
 */
#include "screens/filebrowser/LocalSaveOpenCallback.h"
#include <memory>
#include "game/GameController.h"
#include "save/SaveFile.h"

void LocalSaveOpenCallback::FileChosen(SaveFile *file)
{
	game.LocalFileChosen(std::unique_ptr<SaveFile>(file));
}
