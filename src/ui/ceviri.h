#pragma once

// Qt's own texts (file, print and page set-up dialogs, the context menus of
// text fields, message box buttons) in Turkish, from Qt's translations
// installed with the system. True when they were found and installed.
bool QtTurkcesiniYukle();
