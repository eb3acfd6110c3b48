<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ColourSwatch</name>
    <message>
        <source>Цвет %1</source>
        <translation>Colour %1</translation>
    </message>
</context>
<context>
    <name>CurveActions</name>
    <message>
        <source>&amp;Точность кривой</source>
        <translation>Curve &amp;Tolerance</translation>
    </message>
    <message>
        <source>Закончить кривую</source>
        <translation>Finish the curve</translation>
    </message>
    <message>
        <source>&amp;0,5 пикселя</source>
        <translation>&amp;0.5 pixel</translation>
    </message>
    <message>
        <source>&amp;1 пиксель</source>
        <translation>&amp;1 pixel</translation>
    </message>
    <message>
        <source>&amp;2 пикселя</source>
        <translation>&amp;2 pixels</translation>
    </message>
    <message>
        <source>&amp;4 пикселя</source>
        <translation>&amp;4 pixels</translation>
    </message>
    <message>
        <source>Насколько отрезки кривой могут отойти от неё: чем дальше, тем меньше отрезков</source>
        <translation>How far a curve's segments may stray from it: the further, the fewer segments</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Файла «%1» больше нет; он убран из последних файлов</source>
        <translation>“%1” is gone; it was taken off the recent files</translation>
    </message>
    <message>
        <source>Сохранено в «%1», строк: %2</source>
        <translation>Saved to “%1”, lines: %2</translation>
    </message>
    <message>
        <source>Изображение сохранено в «%1»</source>
        <translation>Picture saved to “%1”</translation>
    </message>
    <message>
        <source>Открывается «%1»…</source>
        <translation>Opening “%1”…</translation>
    </message>
</context>
<context>
    <name>FillBorderMenus</name>
    <message>
        <source>&amp;Граница заливки</source>
        <translation>Fill &amp;Border</translation>
    </message>
    <message>
        <source>&amp;Граница выбранной заливки</source>
        <translation>&amp;Border of the Selected Fill</translation>
    </message>
    <message>
        <source>&amp;Автоматически</source>
        <translation>&amp;Automatic</translation>
    </message>
    <message>
        <source>Из цветов вокруг области — тот, с которым заливка меньше всего</source>
        <translation>Of the colours around the area, the one that gives the smallest fill</translation>
    </message>
    <message>
        <source>Цвет %1</source>
        <translation>Colour %1</translation>
    </message>
</context>
<context>
    <name>GridActions</name>
    <message>
        <source>Шаг сетки</source>
        <translation>Grid Step</translation>
    </message>
    <message>
        <source>Шаг сетки в точках холста:</source>
        <translation>Grid step in canvas pixels:</translation>
    </message>
    <message>
        <source>&amp;Сетка</source>
        <translation>&amp;Grid</translation>
    </message>
    <message>
        <source>Привязка к се&amp;тке</source>
        <translation>Snap to Gri&amp;d</translation>
    </message>
    <message>
        <source>&amp;Шаг сетки…</source>
        <translation>Grid &amp;Step…</translation>
    </message>
</context>
<context>
    <name>HelpMenu</name>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About Shtrihomat</translation>
    </message>
    <message>
        <source>О &amp;Qt</source>
        <translation>About &amp;Qt</translation>
    </message>
    <message>
        <source>О Qt</source>
        <translation>About Qt</translation>
    </message>
    <message>
        <source>О программе «Штрихомат»</source>
        <translation>About Shtrihomat</translation>
    </message>
    <message>
        <source>Штрихомат</source>
        <translation>Shtrihomat</translation>
    </message>
    <message>
        <source>Рисунок из отрезков, сохраняемый программой на QBASIC, которая рисует его пиксель в пиксель.</source>
        <translation>A drawing of line segments, saved as a QBASIC program that redraws it pixel for pixel.</translation>
    </message>
    <message>
        <source>Это свободная программа: её можно распространять и изменять на условиях &lt;a href=&quot;%1&quot;&gt;GNU GPL&lt;/a&gt; версии 3 или (по вашему выбору) любой более поздней версии (GPL-3.0-or-later). Она распространяется без каких-либо гарантий.</source>
        <translation>This is free software: you can redistribute it and/or modify it under the terms of the &lt;a href=&quot;%1&quot;&gt;GNU GPL&lt;/a&gt;, version 3 or (at your option) any later version (GPL-3.0-or-later). It comes with no warranty of any kind.</translation>
    </message>
    <message>
        <source>Буквы рисуются шрифтами Hershey. Шрифты Hershey были созданы доктором А. В. Хершеем (Dr. A. V. Hershey), когда он работал в Национальном бюро стандартов США (U. S. National Bureau of Standards). Формат данных шрифтов был создан Джеймсом Хёртом (James Hurt), Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821 (mit-eddie!ci-dandelion!hurt).</source>
        <translation>Letters are drawn in the Hershey Fonts. The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the U. S. National Bureau of Standards. The format of the Font data in this distribution was originally created by James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821 (mit-eddie!ci-dandelion!hurt).</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Часть рисунка лежит за краем экрана BASIC: её не покажет ни холст, ни BASIC</source>
        <translation>Part of the drawing lies past the edge of BASIC’s screen: neither the canvas nor BASIC shows it</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Новый</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Открыть…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Сохранить &amp;как…</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <source>&amp;Экспортировать изображение…</source>
        <translation>&amp;Export Picture…</translation>
    </message>
    <message>
        <source>Но&amp;меровать</source>
        <translation>N&amp;umber Lines</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Программа</source>
        <translation>&amp;Program</translation>
    </message>
    <message>
        <source>&amp;Увеличить</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>У&amp;меньшить</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>&amp;Обычный размер</source>
        <translation>&amp;Normal Size</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Копировать программу</source>
        <translation>&amp;Copy Program</translation>
    </message>
    <message>
        <source>Штрихомат</source>
        <translation>Shtrihomat</translation>
    </message>
    <message>
        <source>Восстановлен несохранённый рисунок</source>
        <translation>Unsaved drawing restored</translation>
    </message>
    <message>
        <source>Копия несохранённого рисунка была повреждена: восстановлено её целое начало</source>
        <translation>The copy of the unsaved drawing was damaged: its whole beginning was restored</translation>
    </message>
    <message>
        <source>Копия несохранённого рисунка не записывается: %1</source>
        <translation>The copy of the unsaved drawing cannot be written: %1</translation>
    </message>
    <message>
        <source>Копия несохранённого рисунка не читается: она оставлена до следующего запуска</source>
        <translation>The copy of an unsaved drawing cannot be read: it is left for the next start</translation>
    </message>
    <message>
        <source>Инструменты</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>&amp;Инструменты</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>Отменить жест или закончить линию</source>
        <translation>Cancel Gesture or End Line</translation>
    </message>
    <message>
        <source>GW-BASIC и PC-BASIC загружают только программы с номерами строк: для SCREEN 9 строки номеруются всегда</source>
        <translation>GW-BASIC and PC-BASIC load numbered programs only: for SCREEN 9 the lines are always numbered</translation>
    </message>
    <message>
        <source>&amp;Весь экран QBASIC</source>
        <translation>&amp;Whole QBASIC Screen</translation>
    </message>
    <message>
        <source>Часть рисунка не видна: Ctrl+9 покажет весь экран QBASIC</source>
        <translation>Part of the drawing is out of view: Ctrl+9 shows the whole QBASIC screen</translation>
    </message>
    <message>
        <source>&amp;Компактная запись</source>
        <translation>&amp;Compact Form</translation>
    </message>
    <message>
        <source>Цепочки и веера отрезков записываются строками DRAW: в памяти PC-BASIC рисунок занимает в 3–4 раза меньше</source>
        <translation>Chains and fans of segments are written as DRAW strings: the drawing takes 3–4 times less of PC-BASIC’s memory</translation>
    </message>
    <message>
        <source>Восстанавливается несохранённый рисунок…</source>
        <translation>Bringing back the unsaved drawing…</translation>
    </message>
    <message>
        <source>Копия несохранённого рисунка оставлена до следующего запуска</source>
        <translation>The copy of the unsaved drawing is kept for the next start</translation>
    </message>
    <message>
        <source>Комментарии &amp;фигур</source>
        <translation>&amp;Figure Comments</translation>
    </message>
    <message>
        <source>Перед операторами каждой фигуры пишется строка-комментарий с тем, из чего она сделана, и «Открыть» читает фигуру обратно; без них файл на эти байты короче</source>
        <translation>Each figure’s statements are preceded by a comment line of what made it, from which Open reads the figure back; without them the file is shorter by those bytes</translation>
    </message>
    <message>
        <source>Настройки инструмента</source>
        <translation>Tool settings</translation>
    </message>
</context>
<context>
    <name>OpeningWait</name>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PolygonSettings</name>
    <message>
        <source>Сколько углов у правильного многоугольника (или лучей у звезды), который рисует перетаскивание с Shift от центра к углу, от 3 до 24</source>
        <translation>How many corners the regular polygon (or points the star) has that a drag with Shift from its centre to a corner draws, from 3 to 24</translation>
    </message>
    <message>
        <source>Звезда</source>
        <translation>Star</translation>
    </message>
    <message>
        <source>Рисовать с Shift звезду: между лучами — внутренние углы</source>
        <translation>Draw a star with Shift: inner corners between its points</translation>
    </message>
    <message>
        <source>Внутренний радиус звезды в процентах от внешнего, от 1 до 99</source>
        <translation>The star's inner radius as a percentage of its outer one, from 1 to 99</translation>
    </message>
    <message>
        <source>Углов</source>
        <translation>Corners</translation>
    </message>
    <message>
        <source>Радиус</source>
        <translation>Radius</translation>
    </message>
</context>
<context>
    <name>ProgramDock</name>
    <message>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Штрихомат: рисунок из отрезков, сохраняемый программой на QBASIC.</source>
        <translation>Shtrihomat: a drawing of line segments, saved as a QBASIC program.</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Программа .bas, которую открыть.</source>
        <translation>The .bas program to open.</translation>
    </message>
    <message>
        <source>[файл]</source>
        <translation>[file]</translation>
    </message>
    <message>
        <source>Можно открыть только один файл.</source>
        <translation>Only one file can be opened.</translation>
    </message>
    <message>
        <source>Это не обычный файл.</source>
        <translation>This is not a regular file.</translation>
    </message>
    <message>
        <source>Файл записан не полностью.</source>
        <translation>The file was not written whole.</translation>
    </message>
    <message>
        <source>здесь не текст программы, а двоичные данные</source>
        <translation>this is binary data, not a program&apos;s text</translation>
    </message>
    <message>
        <source>строка длиннее %1 знаков</source>
        <translation>the line is longer than %1 characters</translation>
    </message>
    <message>
        <source>«%1» — рисунок открывается только на SCREEN 12 или SCREEN 9</source>
        <translation>“%1”: a drawing opens on SCREEN 12 or SCREEN 9 only</translation>
    </message>
    <message>
        <source>«%1» стоит раньше оператора SCREEN</source>
        <translation>“%1” comes before the SCREEN statement</translation>
    </message>
    <message>
        <source>«%1» после LINE стёр бы нарисованное</source>
        <translation>“%1” after LINE would clear what was drawn</translation>
    </message>
    <message>
        <source>«%1» — координата выходит за пределы 32-битного числа</source>
        <translation>“%1”: a coordinate does not fit in a 32-bit number</translation>
    </message>
    <message>
        <source>«%1» — цвет должен быть от 0 до 15; номера от 16 до 255 открываются цветом 15, как их рисует BASIC (в DRAW — только в P, не в C)</source>
        <translation>“%1”: the colour must be from 0 to 15; numbers 16 to 255 open as colour 15, as BASIC draws them (in DRAW only in P, not in C)</translation>
    </message>
    <message>
        <source>у строки нет номера, а у строк до неё есть</source>
        <translation>the line has no number, but the lines before it have</translation>
    </message>
    <message>
        <source>у строки есть номер, а у строк до неё нет</source>
        <translation>the line has a number, but the lines before it have none</translation>
    </message>
    <message>
        <source>номер %1 не больше номера строки до неё</source>
        <translation>number %1 is not greater than the number of the line before it</translation>
    </message>
    <message>
        <source>в файле нет оператора SCREEN 12 (или SCREEN 9)</source>
        <translation>the file has no SCREEN 12 (or SCREEN 9) statement</translation>
    </message>
    <message>
        <source>«%1» — в комментарии BASIC хранит только латиницу, цифры и знаки ASCII</source>
        <translation>“%1”: in a comment BASIC keeps only Latin letters, digits and ASCII signs</translation>
    </message>
    <message>
        <source>Строка %1: %2.</source>
        <translation>Line %1: %2.</translation>
    </message>
    <message>
        <source>Строка %1 (номер %2 в программе): %3.</source>
        <translation>Line %1 (number %2 in the program): %3.</translation>
    </message>
    <message>
        <source>Файлы QBASIC (*.bas)</source>
        <translation>QBASIC files (*.bas)</translation>
    </message>
    <message>
        <source>Штрихомат</source>
        <translation>Shtrihomat</translation>
    </message>
    <message>
        <source>Файл «%1» уже существует.
Заменить его?</source>
        <translation>The file “%1” already exists.
Replace it?</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл «%1».
%2</source>
        <translation>Could not save the file “%1”.
%2</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1».
%2</source>
        <translation>Could not open the file “%1”.
%2</translation>
    </message>
    <message>
        <source>Изображения PNG (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>QBASIC, QuickBASIC, QB64 — SCREEN 12 (*.bas)</source>
        <translation>QBASIC, QuickBASIC, QB64 — SCREEN 12 (*.bas)</translation>
    </message>
    <message>
        <source>GW-BASIC, PC-BASIC — SCREEN 9 (*.bas)</source>
        <translation>GW-BASIC, PC-BASIC — SCREEN 9 (*.bas)</translation>
    </message>
    <message>
        <source>Изображения (%1)</source>
        <translation>Images (%1)</translation>
    </message>
    <message>
        <source>Не удалось прочитать изображение «%1».
%2</source>
        <translation>Could not read the picture “%1”.
%2</translation>
    </message>
    <message>
        <source>Рисунок не сохранён, и копия несохранённого рисунка не записывается.
Сохранить его перед выходом?</source>
        <translation>The drawing is not saved, and no copy of unsaved work can be written.
Save it before quitting?</translation>
    </message>
    <message>
        <source>Экспортировать изображение</source>
        <translation>Export Picture</translation>
    </message>
    <message>
        <source>«%1» — такого оператора в рисунке не бывает (бывают SCREEN, X=, Y=, LINE, CIRCLE, PAINT, PSET, PRESET, DRAW, COLOR, CLS и END)</source>
        <translation>“%1” is no statement of a drawing (those are SCREEN, X=, Y=, LINE, CIRCLE, PAINT, PSET, PRESET, DRAW, COLOR, CLS and END)</translation>
    </message>
    <message>
        <source>«%1» — LINE открывается только в виде LINE (x1,y1)-(x2,y2),цвет (или с ,B или ,BF в конце), без стиля линии</source>
        <translation>“%1”: LINE opens only as LINE (x1,y1)-(x2,y2),colour (or with ,B or ,BF at the end), without a line style</translation>
    </message>
    <message>
        <source>«%1» — CIRCLE открывается в виде CIRCLE (x,y),радиус,цвет,начало,конец,сжатие: после радиуса можно опустить любое, но не оставить запятую в конце</source>
        <translation>“%1”: CIRCLE opens as CIRCLE (x,y),radius,colour,start,end,aspect: anything after the radius may be left out, but no comma may be left at the end</translation>
    </message>
    <message>
        <source>«%1» — радиус CIRCLE должен быть от 0 до 32767</source>
        <translation>“%1”: CIRCLE’s radius must be from 0 to 32767</translation>
    </message>
    <message>
        <source>«%1» — угол дуги CIRCLE больше 2π (6.283185): BASIC остановится на нём с ошибкой</source>
        <translation>“%1”: an arc angle of CIRCLE is past 2π (6.283185): BASIC would stop at it with an error</translation>
    </message>
    <message>
        <source>«%1» — начало, конец и сжатие CIRCLE пишутся числами, как 1.5, -.5 или 2E-1, не больше 1.7E+38</source>
        <translation>“%1”: CIRCLE’s start, end and aspect are written as numbers, such as 1.5, -.5 or 2E-1, no larger than 1.7E+38</translation>
    </message>
    <message>
        <source>«%1» — сжатие CIRCLE меньше -1: такой эллипс выше своего радиуса, и холст его не нарисует</source>
        <translation>“%1”: CIRCLE’s aspect is below -1: such an ellipse is taller than its radius, and the canvas cannot draw it</translation>
    </message>
    <message>
        <source>«%1» — на этом маленьком секторе BASIC останавливается с ошибкой, не дорисовав его</source>
        <translation>“%1”: BASIC stops with an error at this small pie slice before it is drawn</translation>
    </message>
    <message>
        <source>«%1» — PAINT открывается только в виде PAINT (x,y),цвет,граница, без узора и фона</source>
        <translation>“%1”: PAINT opens only as PAINT (x,y),colour,border, without a tile or background</translation>
    </message>
    <message>
        <source>«%1» — PSET и PRESET открываются только в виде PSET (x,y),цвет</source>
        <translation>“%1”: PSET and PRESET open only as PSET (x,y),colour</translation>
    </message>
    <message>
        <source>«%1» — DRAW открывается только строкой из команд U, D, L, R, E, F, G, H, M, B, N, C, S, A, TA и P с допустимыми числами, без X и переменных</source>
        <translation>“%1”: DRAW opens only as a string of the commands U, D, L, R, E, F, G, H, M, B, N, C, S, A, TA and P with numbers BASIC takes, without X and variables</translation>
    </message>
    <message>
        <source>«%1» — STEP во второй точке LINE после первой: BASIC отсчитывает его от прежней точки, а руководство QuickBASIC — от первой точки линии, и неясно, что нарисовать; напишите вторую точку без STEP</source>
        <translation>“%1”: STEP in LINE’s second point after a first one: BASIC counts it from the point before, QuickBASIC’s manual from the line’s first point, so what to draw is unclear; write the second point without STEP</translation>
    </message>
    <message>
        <source>«%1» — COLOR открывается только с одним цветом от 1 до 15, без фона</source>
        <translation>“%1”: COLOR opens only with one colour from 1 to 15, without a background</translation>
    </message>
    <message>
        <source>«%1» — CLS стёр бы нарисованное до него (открывается только CLS без чисел до первого рисующего оператора)</source>
        <translation>“%1”: CLS would clear what was drawn before it (only CLS without numbers, before the first drawing statement, opens)</translation>
    </message>
    <message>
        <source>«%1» — повороты DRAW (A, TA) открываются только на SCREEN 9: на SCREEN 12 они зависят от формы точек, которую не удалось измерить</source>
        <translation>“%1”: DRAW’s turns (A, TA) open only on SCREEN 9: on SCREEN 12 they depend on the pixels’ shape, which could not be measured</translation>
    </message>
    <message>
        <source>«%1» — из переменных рисунок знает только X и Y: напишите числа вместо других</source>
        <translation>“%1”: of variables a drawing knows only X and Y: write numbers in place of others</translation>
    </message>
    <message>
        <source>«%1» — циклы, переходы, условия и ввод не открываются: рисунок — это программа из рисующих операторов одного за другим</source>
        <translation>“%1”: loops, jumps, conditions and input do not open: a drawing is a program of drawing statements one after another</translation>
    </message>
    <message>
        <source>«%1» — VIEW, WINDOW и PALETTE меняют то, как экран показывает рисунок, а холст так не рисует</source>
        <translation>“%1”: VIEW, WINDOW and PALETTE change how the screen shows the drawing, which the canvas does not</translation>
    </message>
</context>
<context>
    <name>RecentFilesMenu</name>
    <message>
        <source>&amp;Последние файлы</source>
        <translation>Open &amp;Recent</translation>
    </message>
    <message>
        <source>&amp;Очистить список</source>
        <translation>&amp;Clear List</translation>
    </message>
</context>
<context>
    <name>RecoveryCopy</name>
    <message>
        <source>Не удалось создать папку %1: %2</source>
        <translation>Could not create the folder %1: %2</translation>
    </message>
    <message>
        <source>Не удалось занять %1: %2</source>
        <translation>Could not take %1: %2</translation>
    </message>
    <message>
        <source>Копия не записана на диск.</source>
        <translation>The copy was not written to the disk.</translation>
    </message>
    <message>
        <source>Копия слишком велика, чтобы записать её заново.</source>
        <translation>The copy is too large to be written anew.</translation>
    </message>
    <message>
        <source>Правка слишком велика для одного блока копии.</source>
        <translation>The edit is too large for one block of the copy.</translation>
    </message>
</context>
<context>
    <name>ReferencePicture</name>
    <message>
        <source>Это не изображение, которое Штрихомат умеет читать, или оно повреждено.</source>
        <translation>It is not a picture Shtrihomat can read, or it is damaged.</translation>
    </message>
    <message>
        <source>Под&amp;ложка</source>
        <translation>&amp;Picture to Trace</translation>
    </message>
    <message>
        <source>&amp;Открыть изображение…</source>
        <translation>&amp;Open Picture…</translation>
    </message>
    <message>
        <source>&amp;Вписать в экран QBASIC</source>
        <translation>&amp;Fit to the QBASIC Screen</translation>
    </message>
    <message>
        <source>&amp;Прозрачность</source>
        <translation>&amp;Transparency</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>&amp;Убрать</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Пока&amp;зать</source>
        <translation>&amp;Show</translation>
    </message>
</context>
<context>
    <name>SelectionActions</name>
    <message>
        <source>&amp;Удалить</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Вырезать</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>Копи&amp;ровать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Вст&amp;авить</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Дублировать</source>
        <translation>D&amp;uplicate</translation>
    </message>
    <message>
        <source>Выделить &amp;всё</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>На передний &amp;план</source>
        <translation>Bring to &amp;Front</translation>
    </message>
    <message>
        <source>На &amp;задний план</source>
        <translation>Send to &amp;Back</translation>
    </message>
    <message>
        <source>Удалить выделенное или отменить</source>
        <translation>Delete the selection or undo</translation>
    </message>
    <message>
        <source>Не вставлено: %1</source>
        <translation>Not pasted: %1</translation>
    </message>
    <message>
        <source>Разгруппирова&amp;ть</source>
        <translation>&amp;Ungroup</translation>
    </message>
</context>
<context>
    <name>StatusStrip</name>
    <message>
        <source>r = %1 × %2</source>
        <translation>r = %1 × %2</translation>
    </message>
    <message>
        <source>Координаты</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>X = %1 ; Y = %2</source>
        <translation>X = %1 ; Y = %2</translation>
    </message>
    <message>
        <source>Строк = %1</source>
        <translation>Lines = %1</translation>
    </message>
    <message>
        <source>Номера строк больше %1: QBASIC не загрузит программу. Выключите нумерацию (Файл → Номеровать).</source>
        <translation>Line numbers above %1: QBASIC will not load the program. Switch numbering off (File → Number Lines).</translation>
    </message>
    <message>
        <source>Программа займёт в памяти PC-BASIC больше %1 байт: он ответит «Out of memory». Разделите рисунок на две программы (без нумерации PC-BASIC программу не загрузит).</source>
        <translation>The program will take more than %1 bytes of PC-BASIC&apos;s memory: it will answer “Out of memory”. Split the drawing into two programs (PC-BASIC does not load a program without numbering).</translation>
    </message>
    <message>
        <source>r = %1</source>
        <translation>r = %1</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>Заливка до цвета %1</source>
        <translation>Filled up to colour %1</translation>
    </message>
    <message>
        <source>За краем экрана BASIC заливка ничего не закрашивает</source>
        <translation>Past the edge of BASIC&apos;s screen a fill paints nothing</translation>
    </message>
    <message>
        <source>%1 пикс. ; %2°</source>
        <translation>%1 px ; %2°</translation>
    </message>
    <message>
        <source>Строка %1 (номер %2 в программе)</source>
        <translation>Line %1 (number %2 in the program)</translation>
    </message>
    <message>
        <source>Строка %1</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <source>%1: число меньше −32768 или больше 32767, BASIC остановится на ней с «Overflow». Верните фигуру на экран или уменьшите радиус.</source>
        <translation>%1 has a number below −32768 or above 32767: BASIC stops there with “Overflow”. Bring the shape back onto the screen or make its radius smaller.</translation>
    </message>
    <message>
        <source>отрезков: %1</source>
        <translation>segments: %1</translation>
    </message>
    <message>
        <source>углов: %1</source>
        <translation>corners: %1</translation>
    </message>
    <message>
        <source>лучей: %1 (%2%)</source>
        <translation>points: %1 (%2%)</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>На этом месте уже есть файл.</source>
        <translation>A file already stands there.</translation>
    </message>
    <message>
        <source>Нет такого файла или папки.</source>
        <translation>No such file or folder.</translation>
    </message>
    <message>
        <source>Нет места на диске.</source>
        <translation>No space left on the disk.</translation>
    </message>
    <message>
        <source>Исчерпана дисковая квота.</source>
        <translation>The disk quota is used up.</translation>
    </message>
    <message>
        <source>Нет прав на доступ к файлу или папке.</source>
        <translation>No permission to use the file or folder.</translation>
    </message>
    <message>
        <source>Операция не разрешена.</source>
        <translation>The operation is not permitted.</translation>
    </message>
    <message>
        <source>Диск доступен только для чтения.</source>
        <translation>The disk is read-only.</translation>
    </message>
    <message>
        <source>Это папка, а не файл.</source>
        <translation>This is a folder, not a file.</translation>
    </message>
    <message>
        <source>Часть пути — не папка.</source>
        <translation>A part of the path is not a folder.</translation>
    </message>
    <message>
        <source>Слишком длинное имя файла.</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>Слишком много символических ссылок.</source>
        <translation>Too many symbolic links.</translation>
    </message>
    <message>
        <source>Файл слишком велик.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>Ошибка ввода-вывода на диске.</source>
        <translation>Input/output error on the disk.</translation>
    </message>
    <message>
        <source>Файл или устройство занято.</source>
        <translation>The file or device is busy.</translation>
    </message>
    <message>
        <source>Файл занят.</source>
        <translation>The file is busy.</translation>
    </message>
    <message>
        <source>Открыто слишком много файлов.</source>
        <translation>Too many files are open.</translation>
    </message>
    <message>
        <source>Не хватает памяти.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>Нет такого устройства.</source>
        <translation>No such device.</translation>
    </message>
    <message>
        <source>Файл нельзя переместить на другой диск.</source>
        <translation>The file cannot be moved to another disk.</translation>
    </message>
    <message>
        <source>Файл не читается.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>Файл не записывается.</source>
        <translation>The file cannot be written.</translation>
    </message>
    <message>
        <source>Файл не открывается.</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>Файл не удалось заменить.</source>
        <translation>The file could not be replaced.</translation>
    </message>
    <message>
        <source>Файл не удалось удалить.</source>
        <translation>The file could not be removed.</translation>
    </message>
    <message>
        <source>Нет прав на доступ к файлу.</source>
        <translation>No permission to use the file.</translation>
    </message>
    <message>
        <source>Файл недоступен.</source>
        <translation>The file cannot be used.</translation>
    </message>
    <message>
        <source>Системная ошибка номер %1.</source>
        <translation>System error number %1.</translation>
    </message>
</context>
<context>
    <name>TextEntry</name>
    <message>
        <source>Простой</source>
        <translation>Simplex</translation>
    </message>
    <message>
        <source>Двойной</source>
        <translation>Duplex</translation>
    </message>
    <message>
        <source>С засечками</source>
        <translation>Serif</translation>
    </message>
    <message>
        <source>Рукописный</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>Готический</source>
        <translation>Gothic</translation>
    </message>
    <message>
        <source>Шрифты Hershey не найдены (пакет hershey-fonts-data): текст не рисуется</source>
        <translation>The Hershey fonts are not there (the hershey-fonts-data package): no text is drawn</translation>
    </message>
    <message>
        <source>В шрифте «%1» нет знака %2: он не рисуется</source>
        <translation>The “%1” face has no %2: it is not drawn</translation>
    </message>
</context>
<context>
    <name>TextSettings</name>
    <message>
        <source>Шрифт текста: русские буквы есть только в шрифте «С засечками»</source>
        <translation>The text&apos;s face: only the “Serif” face has Russian letters</translation>
    </message>
    <message>
        <source>Высота заглавной буквы в пикселях, от 8 до 200</source>
        <translation>The height of a capital letter in pixels, 8 to 200</translation>
    </message>
    <message>
        <source>Промежуток между буквами в пикселях, добавленный к обычному</source>
        <translation>Pixels added between the letters, beyond the face&apos;s own spacing</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Угол</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Интервал</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>Угол строки против часовой стрелки, в градусах; с Ctrl стрелки ставят ближайший следующий угол, кратный 15°</source>
        <translation>The line's angle counterclockwise, in degrees; with Ctrl the arrows go to the next multiple of 15°</translation>
    </message>
</context>
<context>
    <name>ToolActions</name>
    <message>
        <source>Отрезки</source>
        <translation>Segments</translation>
    </message>
    <message>
        <source>Прямоугольник</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>Закрашенный прямоугольник</source>
        <translation>Filled Box</translation>
    </message>
    <message>
        <source>Окружность</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Заливка</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Точка</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>щелчки соединяют точки ломаной, правый щелчок её заканчивает; Shift и перетаскивание рисуют веер лучей</source>
        <translation>clicks join the points of a polyline, a right click ends it; Shift and a drag spray a fan of rays</translation>
    </message>
    <message>
        <source>нажмите в одном углу, протяните и отпустите в противоположном</source>
        <translation>press at one corner, drag and release at the opposite one</translation>
    </message>
    <message>
        <source>нажмите в одном углу, протяните и отпустите в противоположном: прямоугольник закрашивается цветом линии</source>
        <translation>press at one corner, drag and release at the opposite one: the box is filled with the line&apos;s colour</translation>
    </message>
    <message>
        <source>нажмите в центре, протяните и отпустите: радиус — расстояние до указателя</source>
        <translation>press at the centre, drag and release: the radius is the distance to the pointer</translation>
    </message>
    <message>
        <source>щелчок заливает область текущим цветом до границы другого цвета</source>
        <translation>a click fills the area with the current colour up to a border of another colour</translation>
    </message>
    <message>
        <source>щелчок ставит одну точку</source>
        <translation>a click sets one pixel</translation>
    </message>
    <message>
        <source>Эллипс</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>нажмите в центре, протяните и отпустите: расстояния по горизонтали и по вертикали — радиусы; с Ctrl — окружность</source>
        <translation>press at the centre, drag and release: the distances across and down are the radii; with Ctrl a circle</translation>
    </message>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2): %3</translation>
    </message>
    <message>
        <source>Выбор</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>щелчок выбирает оператор, Shift или Ctrl и щелчок добавляют или убирают его, рамка выбирает всё внутри; перетаскивание двигает выбранное, квадратики меняют форму</source>
        <translation>a click selects a statement, Shift or Ctrl and a click add or remove one, a frame selects all inside it; dragging moves the selection, the small squares reshape it</translation>
    </message>
    <message>
        <source>Кривая</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>нажмите в начале, протяните и отпустите в конце; квадратики концов и кружки управляющих точек изгибают кривую, с Ctrl управляющая точка идёт под углом, кратным 15°; Enter, Esc или щелчок в стороне её заканчивают, кривая от конца прошлой продолжает её</source>
        <translation>press at the start, drag and release at the end; the ends' squares and the control points' rings bend the curve, with Ctrl a control point keeps to multiples of 15°; Enter, Esc or a click away finish it, and a curve from the last one's end continues it</translation>
    </message>
    <message>
        <source>Многоугольник</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>щелчки ставят углы; щелчок по первому углу, Enter или двойной щелчок замыкают многоугольник, Esc его отменяет; с Shift нажмите в центре и протяните к углу: правильный многоугольник или звезда</source>
        <translation>clicks place corners; a click on the first corner, Enter or a double click closes the polygon, Esc cancels it; with Shift, press at the centre and drag to a corner: a regular polygon or a star</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>щелчок ставит начало строки, буквы набираются на холсте; Enter рисует текст, Shift+Enter начинает новую строку, Esc отменяет</source>
        <translation>a click places the start of the line and the letters are typed on the canvas; Enter draws the text, Shift+Enter starts a new line, Esc cancels</translation>
    </message>
</context>
</TS>
