#pragma once

#include <QMainWindow>

// The clerk's home after login.
class TAnaForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TAnaForm(QWidget *parent = nullptr);
};
