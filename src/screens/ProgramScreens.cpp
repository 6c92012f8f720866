#include "screens/ProgramScreens.h"
#include "screens/KeptScreen.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginView.h"

ScreenMakers ProgramScreens()
{
	ScreenMakers makers;
	makers.makeLogin = [](Client &client) -> std::unique_ptr<ScreenHandle> {
		return std::make_unique<KeptScreen<LoginController>>(std::make_unique<LoginController>(client, nullptr));
	};
	return makers;
}
