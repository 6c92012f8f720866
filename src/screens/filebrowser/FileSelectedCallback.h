#pragma once
// What the local save browser calls with the save the user chose. The browser owns the
// callback; the receiver owns the record it is given.
class SaveFile;

class FileSelectedCallback
{
public:
	virtual ~FileSelectedCallback() = default;
	virtual void FileChosen(SaveFile *) {}
};
