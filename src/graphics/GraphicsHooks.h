#pragma once
// Fills in what the engine asks of the graphics layer for the whole process (the sign
// text measure and the wall icon painter). Safe to call from any thread any number of
// times: the first call installs them. The program calls it at start-up; every
// Renderer calls it when it is made.
void InstallGraphicsHooks();
