// placeholder: the Win32 file access for the settings reader
