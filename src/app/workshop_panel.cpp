// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/workshop_panel.hpp"

#include <random>

#include "app/workshop_result.hpp"
#include "languages/language_list.hpp"
#include "languages/number_format.hpp"
#include "languages/sample_texts.hpp"
#include "languages/translation.hpp"
#include "render/code_symbols.hpp"
#include "render/coded_passage.hpp"
#include "render/drawing.hpp"
#include "text/graphemes.hpp"
#include "text/utf8.hpp"
#include "text/wrapping.hpp"

namespace vacillon {

namespace {

// By KeyLevel.
constexpr const char* LEVEL_LABELS[] = {N_("Débutant"), N_("Intermédiaire"), N_("Expert")};
constexpr int STUDY_SECONDS[] = {30, 60, 90};
constexpr int STUDY_DEFAULT = 1;

// The key studied alone is shown larger than the text.
constexpr double STUDY_KEY_SCALE = 1.5;
// The help round spaces its letters half a cell wider.
constexpr double HELP_SPACING = 0.5;
constexpr double MARGIN = 12.0;

std::uint64_t fresh_seed()
{
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}

Glib::RefPtr<Gtk::StringList> strings(const std::vector<Glib::ustring>& labels)
{
    return Gtk::StringList::create(labels);
}

// Relabels a drop-down in the language in force, keeping its choice.
void relabel_choices(Gtk::DropDown& drop, const std::vector<Glib::ustring>& labels)
{
    const guint selected = drop.get_selected();
    drop.set_model(strings(labels));
    drop.set_selected(selected);
}

void set_label(Gtk::Widget& widget, const std::string& text)
{
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   text.c_str(), -1);
}

void labelled_by(Gtk::Widget& widget, Gtk::Label& label)
{
    gtk_accessible_update_relation(GTK_ACCESSIBLE(widget.gobj()),
                                   GTK_ACCESSIBLE_RELATION_LABELLED_BY, label.gobj(), nullptr, -1);
}

}  // namespace

WorkshopPanel::WorkshopPanel(WorkshopHost& window_host, WorkshopClock workshop_clock)
    : host(window_host), clock(std::move(workshop_clock)), seed(fresh_seed())
{
    _build();
}

WorkshopPanel::~WorkshopPanel()
{
    study_timer.disconnect();
}

void WorkshopPanel::_build()
{
    view = std::make_unique<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
    view->set_margin(static_cast<int>(MARGIN));
    view->set_vexpand(true);
    label_step = Gtk::make_managed<Gtk::Label>();
    label_step->set_wrap(true);
    label_step->set_xalign(0.0f);
    label_step->set_selectable(true);
    view->append(*label_step);

    setup_row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    std::vector<Glib::ustring> languages;
    for (const LanguageName& language : NOMS_LANGUES)
        languages.emplace_back(std::string(language.label));
    label_language = Gtk::make_managed<Gtk::Label>();
    drop_language = Gtk::make_managed<Gtk::DropDown>(languages);
    label_level = Gtk::make_managed<Gtk::Label>();
    drop_level = Gtk::make_managed<Gtk::DropDown>(std::vector<Glib::ustring>(3));
    label_study = Gtk::make_managed<Gtk::Label>();
    drop_study = Gtk::make_managed<Gtk::DropDown>(std::vector<Glib::ustring>(3));
    drop_study->set_selected(STUDY_DEFAULT);
    for (auto [label, drop] :
         {std::pair{label_language, drop_language}, std::pair{label_level, drop_level},
          std::pair{label_study, drop_study}}) {
        label->set_mnemonic_widget(*drop);
        labelled_by(*drop, *label);
        setup_row->append(*label);
        setup_row->append(*drop);
    }
    btn_new_code = Gtk::make_managed<Gtk::Button>();
    btn_print = Gtk::make_managed<Gtk::Button>();
    btn_sample = Gtk::make_managed<Gtk::Button>();
    btn_start = Gtk::make_managed<Gtk::Button>();
    for (Gtk::Button* button : {btn_new_code, btn_print, btn_sample, btn_start})
        setup_row->append(*button);
    view->append(*setup_row);

    // The key, a list a screen reader reads entry by entry, beside the
    // passage.
    key_list =
        Glib::wrap(GTK_BOX(g_object_new(GTK_TYPE_BOX, "orientation", GTK_ORIENTATION_VERTICAL,
                                        "accessible-role", GTK_ACCESSIBLE_ROLE_LIST, nullptr)));
    key_scroll = Gtk::make_managed<Gtk::ScrolledWindow>();
    key_scroll->set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
    key_scroll->set_child(*key_list);
    // A picture to a screen reader, named by what it shows.
    canvas = Glib::wrap(GTK_DRAWING_AREA(
        g_object_new(GTK_TYPE_DRAWING_AREA, "accessible-role", GTK_ACCESSIBLE_ROLE_IMG, nullptr)));
    canvas->set_draw_func(sigc::mem_fun(*this, &WorkshopPanel::_on_draw));
    auto* scrolled = Gtk::make_managed<Gtk::ScrolledWindow>();
    scrolled->set_hexpand(true);
    scrolled->set_child(*canvas);
    auto* shown = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    shown->set_vexpand(true);
    shown->append(*key_scroll);
    shown->append(*scrolled);
    view->append(*shown);

    auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    btn_learnt = Gtk::make_managed<Gtk::Button>();
    btn_done = Gtk::make_managed<Gtk::Button>();
    btn_close = Gtk::make_managed<Gtk::Button>();
    for (Gtk::Button* button : {btn_learnt, btn_done, btn_close}) {
        buttons->append(*button);
        gtk_accessible_update_relation(GTK_ACCESSIBLE(button->gobj()),
                                       GTK_ACCESSIBLE_RELATION_DESCRIBED_BY, label_step->gobj(),
                                       nullptr, -1);
    }
    view->append(*buttons);

    drop_language->property_selected().signal_changed().connect([this] {
        if (open_now && flow && flow->step() == WorkshopStep::setup)
            _show_step();
    });
    btn_new_code->signal_clicked().connect(sigc::mem_fun(*this, &WorkshopPanel::_on_new_code));
    btn_sample->signal_clicked().connect([this] {
        const std::string_view code = NOMS_LANGUES[drop_language->get_selected()].code;
        host.show_text(std::string(sample_text(code, Readers::adults)));
        _prepare();
        _show_step();
    });
    btn_start->signal_clicked().connect(sigc::mem_fun(*this, &WorkshopPanel::_on_start));
    btn_print->signal_clicked().connect(
        [this] { _print(Gtk::PrintOperation::Action::PRINT_DIALOG, {}); });
    btn_learnt->signal_clicked().connect([this] {
        flow->learnt();
        _show_step();
    });
    btn_done->signal_clicked().connect(sigc::mem_fun(*this, &WorkshopPanel::_on_done));
    btn_close->signal_clicked().connect(sigc::mem_fun(*this, &WorkshopPanel::close));

    // Escape ends the workshop at any step, wherever the focus is.
    auto keys = Gtk::ShortcutController::create();
    keys->set_scope(Gtk::ShortcutScope::GLOBAL);
    keys->add_shortcut(Gtk::Shortcut::create(
        Gtk::KeyvalTrigger::create(GDK_KEY_Escape),
        Gtk::CallbackAction::create([this](Gtk::Widget&, const Glib::VariantBase&) {
            if (!open_now)
                return false;
            close();
            return true;
        })));
    view->add_controller(keys);
}

void WorkshopPanel::open()
{
    if (open_now)
        return;
    open_now = true;
    const std::string language = host.interface_language();
    for (guint i = 0; i < NOMS_LANGUES.size(); ++i)
        if (NOMS_LANGUES[i].code == language)
            drop_language->set_selected(i);
    _prepare();
    host.take_view(*view);
    _show_step();
    btn_start->grab_focus();
}

void WorkshopPanel::close()
{
    if (!open_now)
        return;
    open_now = false;
    study_timer.disconnect();
    flow.reset();
    passages.reset();
    host.give_back_view();
}

const GraphemeTable& WorkshopPanel::_table() const
{
    return *grapheme_table(NOMS_LANGUES[drop_language->get_selected()].code);
}

KeyLevel WorkshopPanel::_level() const
{
    return static_cast<KeyLevel>(drop_level->get_selected());
}

void WorkshopPanel::_prepare()
{
    passages = cut_in_four(host.text_on_display());
    flow.reset();
    if (passages)
        flow.emplace(*passages, std::chrono::seconds(STUDY_SECONDS[drop_study->get_selected()]),
                     clock);
}

void WorkshopPanel::_on_new_code()
{
    seed = fresh_seed();
    _show_step();
}

void WorkshopPanel::_on_start()
{
    if (!passages)
        return;
    // The study time chosen last, and the key of the whole text.
    _prepare();
    key = make_key(host.text_on_display(), _table(), _level(), seed);
    flow->start();
    study_timer =
        Glib::signal_timeout().connect(sigc::mem_fun(*this, &WorkshopPanel::_on_study_tick), 250);
    _show_step();
    btn_learnt->grab_focus();
}

bool WorkshopPanel::_on_study_tick()
{
    if (!flow || flow->step() != WorkshopStep::study)
        return false;
    if (flow->poll()) {
        _show_step();
        return false;
    }
    _label_step();
    return true;
}

void WorkshopPanel::_on_done()
{
    flow->finished();
    _show_step();
}

void WorkshopPanel::_show_step()
{
    const WorkshopStep step = flow ? flow->step() : WorkshopStep::setup;
    setup_row->set_visible(step == WorkshopStep::setup);
    btn_sample->set_visible(!passages);
    btn_start->set_sensitive(passages.has_value());
    btn_print->set_sensitive(passages.has_value());
    btn_learnt->set_visible(step == WorkshopStep::study);
    btn_done->set_visible(step >= WorkshopStep::round_1 && step <= WorkshopStep::round_4);
    btn_close->set_visible(step == WorkshopStep::result);

    shown_lines.clear();
    if (flow && !flow->passage().empty()) {
        // The last round is read in letters: a key that codes nothing.
        const DecodingKey letters{std::vector<std::size_t>(_table().graphemes.size(), NO_SYMBOL),
                                  {}};
        const std::u32string coded =
            code_passage(flow->passage(), _table(), step == WorkshopStep::round_4 ? letters : key);
        shown_lines = build_model_from_text(coded).lines;
        set_label(*canvas, step == WorkshopStep::round_4
                               ? opening_line(flow->passage(), ACCESSIBLE_OPENING_LENGTH)
                               : filled(N_("Passage codé de {} symboles"),
                                        format_number(symbol_count(coded))));
    } else {
        set_label(*canvas, "");
    }
    rescale();
    relabel();
    if (btn_done->get_visible())
        btn_done->grab_focus();
    else if (btn_close->get_visible())
        btn_close->grab_focus();
}

void WorkshopPanel::rescale()
{
    const WorkshopStep step = flow ? flow->step() : WorkshopStep::setup;
    const double scale = host.view_scale();
    const bool key_shown = step == WorkshopStep::study || step == WorkshopStep::round_3;
    const double key_scale = step == WorkshopStep::study ? STUDY_KEY_SCALE * scale : scale;
    key_scroll->set_visible(key_shown);
    if (key_shown)
        _fill_key_list(key_scale);
    const double spacing = step == WorkshopStep::round_3 ? HELP_SPACING : 0.0;
    std::size_t longest = 0;
    for (const Line& line : shown_lines)
        longest = std::max(longest, line.size());
    canvas->set_content_width(static_cast<int>(2 * MARGIN + static_cast<double>(longest) *
                                                                TEXT_METRICS.char_width * scale *
                                                                (1.0 + spacing)));
    canvas->set_content_height(static_cast<int>(
        2 * MARGIN + static_cast<double>(shown_lines.size()) * TEXT_METRICS.line_height * scale));
    canvas->queue_draw();
}

void WorkshopPanel::relabel()
{
    std::vector<Glib::ustring> levels;
    for (const char* label : LEVEL_LABELS)
        levels.emplace_back(_(label));
    relabel_choices(*drop_level, levels);
    std::vector<Glib::ustring> times;
    for (int seconds : STUDY_SECONDS)
        times.emplace_back(filled(N_("{} secondes"), format_number(seconds)));
    relabel_choices(*drop_study, times);
    label_language->set_text_with_mnemonic(_("_Langue du texte"));
    label_level->set_text_with_mnemonic(_("_Niveau"));
    label_study->set_text_with_mnemonic(_("_Temps d'étude"));
    btn_new_code->set_label(_("Nouveau code"));
    btn_sample->set_label(_("Utiliser le texte d'exemple"));
    btn_start->set_label(_("Commencer"));
    btn_learnt->set_label(_("J'ai appris"));
    btn_done->set_label(_("J'ai fini"));
    btn_close->set_label(_("Fermer l'atelier"));
    btn_print->set_label(_("Imprimer le matériel…"));
    _label_step();
}

void WorkshopPanel::_label_step()
{
    const WorkshopStep step = flow ? flow->step() : WorkshopStep::setup;
    std::string text;
    switch (step) {
    case WorkshopStep::setup:
        text = passages ? _("Choisissez la langue du texte, le niveau et le temps d'étude, puis "
                            "appuyez sur «\u00a0Commencer\u00a0».")
                        : filled(N_("L'atelier demande un texte d'au moins {} phrases."),
                                 format_number(WORKSHOP_FEWEST_SENTENCES));
        break;
    case WorkshopStep::study:
        text = filled(N_("Étudiez la clé. Temps restant\u00a0: {}\u00a0s."),
                      format_number(static_cast<std::uint64_t>(flow->study_left().count())));
        break;
    case WorkshopStep::round_1:
        text =
            _("Manche 1\u00a0: lisez le passage codé, sans la clé, puis appuyez sur "
              "«\u00a0J'ai fini\u00a0».");
        break;
    case WorkshopStep::round_2:
        text =
            _("Manche 2\u00a0: lisez ce nouveau passage codé, toujours sans la clé, puis "
              "appuyez sur «\u00a0J'ai fini\u00a0».");
        break;
    case WorkshopStep::round_3:
        text =
            _("Manche 3, avec de l'aide\u00a0: lisez le passage codé, la clé à côté, puis "
              "appuyez sur «\u00a0J'ai fini\u00a0».");
        break;
    case WorkshopStep::round_4:
        text =
            _("Manche 4\u00a0: lisez le passage en lettres, puis appuyez sur «\u00a0J'ai "
              "fini\u00a0».");
        break;
    case WorkshopStep::result:
        text = workshop_result(flow->times()) + "\n\n" + _("Pour en parler\u00a0:") + "\n" +
               _("Qu'avez-vous fait pour vous en sortir\u00a0?") + "\n" +
               _("Qu'est-ce qui vous a aidé dans la manche 3\u00a0?") + "\n" +
               _("Qu'est-ce que cela change pour un élève ou un collègue\u00a0?");
        break;
    }
    label_step->set_text(text);
}

void WorkshopPanel::_print(Gtk::PrintOperation::Action action, const std::string& export_path)
{
    if (!passages || printing)
        return;
    // The key a start would give now: the same seed, level and language.
    struct Material {
        DecodingKey key;
        const GraphemeTable* table;
        std::array<std::vector<Line>, WORKSHOP_ROUNDS - 1> coded;
    };
    auto material = std::make_shared<Material>();
    material->table = &_table();
    material->key = make_key(host.text_on_display(), _table(), _level(), seed);
    for (std::size_t i = 0; i < material->coded.size(); ++i)
        material->coded[i] =
            build_model_from_text(code_passage((*passages)[i], _table(), material->key)).lines;

    auto operation = Gtk::PrintOperation::create();
    operation->set_job_name("Vacillon");
    operation->set_n_pages(static_cast<int>(1 + material->coded.size()));
    operation->signal_draw_page().connect([material](const Glib::RefPtr<Gtk::PrintContext>& context,
                                                     int page) {
        const auto cr = context->get_cairo_context();
        const double width = context->get_width();
        const double height = context->get_height();
        // Drawn as large as the page lets it, to be cut out or read
        // from across a table.
        KeySize size{0.0, 0.0};
        std::size_t longest = 0;
        if (page == 0) {
            size = key_size(material->key, *material->table, 1.0);
        } else {
            const std::vector<Line>& lines = material->coded[static_cast<std::size_t>(page - 1)];
            for (const Line& line : lines)
                longest = std::max(longest, line.size());
            size = {static_cast<double>(longest) * TEXT_METRICS.char_width,
                    static_cast<double>(lines.size()) * TEXT_METRICS.line_height};
        }
        const double scale =
            std::min(width / std::max(size.width, 1.0), height / std::max(size.height, 1.0));
        if (page == 0)
            draw_key(cr, material->key, *material->table, scale);
        else
            draw_coded_lines(cr, material->coded[static_cast<std::size_t>(page - 1)], scale, 0.0);
    });
    // Held until the next one: the dialog leaves the window running.
    operation->signal_done().connect(
        [this, alive = std::weak_ptr(lifetime)](Gtk::PrintOperation::Result) {
            if (!alive.expired())
                printing = false;
        });
    if (!export_path.empty())
        operation->set_export_filename(export_path);
    operation->set_allow_async(action != Gtk::PrintOperation::Action::EXPORT);
    print_operation = operation;
    printing = true;
    try {
        operation->run(action, host.parent_window());
    } catch (const Glib::Error& error) {
        printing = false;
        label_step->set_text(error.what());
    }
}

void WorkshopPanel::_fill_key_list(double scale)
{
    while (Gtk::Widget* row = key_list->get_first_child())
        key_list->remove(*row);
    const double side = TEXT_METRICS.char_width * scale;
    for (std::size_t i = 0; i < key.coded.size(); ++i) {
        const std::size_t grapheme = key.coded[i];
        auto* row = Glib::wrap(GTK_BOX(g_object_new(
            GTK_TYPE_BOX, "orientation", GTK_ORIENTATION_HORIZONTAL, "spacing",
            static_cast<int>(side), "accessible-role", GTK_ACCESSIBLE_ROLE_LIST_ITEM, nullptr)));
        auto* symbol = Gtk::make_managed<Gtk::DrawingArea>();
        symbol->set_content_width(static_cast<int>(side + 2));
        symbol->set_content_height(static_cast<int>(TEXT_METRICS.line_height * scale));
        symbol->set_draw_func(
            [this, i, side](const Cairo::RefPtr<Cairo::Context>& cr, int, int height) {
                if (i >= key.coded.size())
                    return;
                cr->set_source_rgb(GLYPH_COLOUR.red, GLYPH_COLOUR.green, GLYPH_COLOUR.blue);
                draw_symbol(cr, key.symbol_of[key.coded[i]], 1.0, (height - side) / 2.0, side);
            });
        const std::string spelling = to_utf8(_table().graphemes[grapheme]);
        auto* letters = Gtk::make_managed<Gtk::Label>(spelling);
        Pango::AttrList attributes;
        auto size = Pango::Attribute::create_attr_size_absolute(
            static_cast<int>(FONT_SIZE_BASE * scale * PANGO_SCALE));
        attributes.insert(size);
        auto family = Pango::Attribute::create_attr_family(FONT_FAMILY);
        attributes.insert(family);
        letters->set_attributes(attributes);
        row->append(*symbol);
        row->append(*letters);
        // Heard as the symbol's place in the key, then its grapheme.
        set_label(*row, filled(N_("Symbole {}, {}"), format_number(i + 1), spelling));
        key_list->append(*row);
    }
}

void WorkshopPanel::_on_draw(const Cairo::RefPtr<Cairo::Context>& cr, int, int)
{
    cr->set_source_rgb(1.0, 1.0, 1.0);
    cr->paint();
    if (!flow)
        return;
    const WorkshopStep step = flow->step();
    const double scale = host.view_scale();
    if (shown_lines.empty())
        return;
    // The round's clock starts when its passage is first drawn.
    flow->drawn();
    cr->save();
    cr->translate(MARGIN, MARGIN);
    draw_coded_lines(cr, shown_lines, scale, step == WorkshopStep::round_3 ? HELP_SPACING : 0.0);
    cr->restore();
}

}  // namespace vacillon
