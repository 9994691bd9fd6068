#include "app/vacillon_app.hpp"
namespace vacillon {
void VacillonApp::_build_langue_popover() { btn_langue->set_popover(*Gtk::make_managed<Gtk::Popover>()); }
void VacillonApp::on_open_clicked() {}
}
