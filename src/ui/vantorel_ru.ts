<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="zh_CN">
<context>
    <name>FileList</name>
    <message>
        <source>文件名</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>文件路径</source>
        <translation>Путь</translation>
    </message>
    <message>
        <source>新文件名</source>
        <translation>Новое имя</translation>
    </message>
</context>
<context>
    <name>HistoryTexts</name>
    <message>
        <source>Ctrl+Z：撤销 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Z: отменить переименование %1 в %2, файлов: %3</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z：重做 %1 在 %2 的改名，%3 个文件</source>
        <translation>Ctrl+Shift+Z: повторить переименование %1 в %2, файлов: %3</translation>
    </message>
    <message>
        <source>没有可撤销的改名</source>
        <translation>Больше нечего отменять</translation>
    </message>
    <message>
        <source>没有可重做的改名</source>
        <translation>Больше нечего повторять</translation>
    </message>
    <message>
        <source>%1 的改名未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>Переименование %1 прервано: в истории %2 файлов; последних может не быть</translation>
    </message>
    <message>
        <source>%1 的撤销未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>Отмена %1 прервана: в истории %2 файлов; последних может не быть</translation>
    </message>
    <message>
        <source>%1 的重做未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下</source>
        <translation>Повтор %1 прерван: в истории %2 файлов; последних может не быть</translation>
    </message>
    <message>
        <source>改名历史缺少最近的记录（其文件被清空或 WAL 被删除），那些改名已无法再撤销</source>
        <translation>В истории переименований нет последних записей (её файл очищен или удалён WAL): эти переименования больше нельзя отменить</translation>
    </message>
    <message>
        <source>改名历史已损坏或不是本程序的，已另存为 %1，并新建了历史</source>
        <translation>История переименований была повреждена или чужая: она отложена как %1, начата новая</translation>
    </message>
    <message>
        <source>%1 个所选文件夹已被移动或替换，其中的文件未动</source>
        <translation>Выбранные папки (%1) перемещены или заменены; их файлы не тронуты</translation>
    </message>
    <message>
        <source>改名历史被另一个程序锁住</source>
        <translation>история переименований заблокирована другой программой</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘已满</source>
        <translation>диск истории переименований заполнен</translation>
    </message>
    <message>
        <source>改名历史所在的磁盘没有回应</source>
        <translation>диск истории переименований не отвечает</translation>
    </message>
    <message>
        <source>改名历史写入失败</source>
        <translation>не удалось записать историю переименований</translation>
    </message>
    <message>
        <source>%1，本次改名仅可在本窗口撤销</source>
        <translation>%1: отменить этот пакет можно только в этом окне</translation>
    </message>
</context>
<context>
    <name>ListEditing</name>
    <message>
        <source>添加文件</source>
        <translation>Добавить файлы</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>从列表中移除</source>
        <translation>Убрать из списка</translation>
    </message>
    <message>
        <source>添加文件…</source>
        <translation>Добавить файлы…</translation>
    </message>
</context>
<context>
    <name>LogPlaceNote</name>
    <message>
        <source>本次改名记录在：%1</source>
        <translation>Это переименование записано в: %1</translation>
    </message>
    <message>
        <source>本次改名无法记录：日志可以放的文件夹都不能用（%1）</source>
        <translation>Это переименование нельзя записать: ни одна папка журнала не годится (%1)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>确定</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>请选择您要查找的文件夹并单击‘确定’按钮！</source>
        <translation>Выберите папку для поиска и нажмите ‘ОК’!</translation>
    </message>
    <message>
        <source>批量增加前缀</source>
        <translation>Приставка</translation>
    </message>
    <message>
        <source>批量增加后缀</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>批量替换内容</source>
        <translation>Замена</translation>
    </message>
    <message>
        <source>由前向后增加</source>
        <translation>В начало</translation>
    </message>
    <message>
        <source>由后向前增加</source>
        <translation>В конец</translation>
    </message>
    <message>
        <source>以关键字分割保留前部分</source>
        <translation>Резать, взять до</translation>
    </message>
    <message>
        <source>以关键字分割保留后部分</source>
        <translation>Резать, взять после</translation>
    </message>
    <message>
        <source>保留关键字和前部分</source>
        <translation>Оставить до слова</translation>
    </message>
    <message>
        <source>保留关键字和后部分</source>
        <translation>Оставить от слова</translation>
    </message>
    <message>
        <source>Vantorel1.0      ＢＹ：Quessin</source>
        <translation>Vantorel1.0      BY: Quessin</translation>
    </message>
    <message>
        <source>文件夹地址：</source>
        <translation>Папка:</translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation>Обзор…</translation>
    </message>
    <message>
        <source>文件名标识：</source>
        <translation>Имя с:</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>新版本支持文件夹拖拽了哦，快来试试吧！</source>
        <translation>Новое: перетащите сюда файлы и папки!</translation>
    </message>
    <message>
        <source>文件列表</source>
        <translation>Список файлов</translation>
    </message>
    <message>
        <source>选择改名方式</source>
        <translation>Способ переименования</translation>
    </message>
    <message>
        <source>欲查找的文字：</source>
        <translation>Что искать:</translation>
    </message>
    <message>
        <source>欲替换的文字：</source>
        <translation>Чем заменить:</translation>
    </message>
    <message>
        <source>一键Vantorel</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>欲搜索的文字：</source>
        <translation>Что искать:</translation>
    </message>
    <message>
        <source>被分割的关键字：</source>
        <translation>Резать по:</translation>
    </message>
    <message>
        <source>以分割的关键字：</source>
        <translation>Ключ:</translation>
    </message>
    <message>
        <source>欲增加的文字：</source>
        <translation>Что добавить:</translation>
    </message>
    <message>
        <source>欲修改的文字：</source>
        <translation>Чем заменить:</translation>
    </message>
    <message>
        <source>增加文字的位置：</source>
        <translation>Позиция:</translation>
    </message>
    <message>
        <source>按 Ctrl+Z 可撤销上一次改名</source>
        <translation>Ctrl+Z отменяет последнее переименование</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>撤销中</source>
        <translation>Отмена…</translation>
    </message>
    <message>
        <source>等待文件系统响应…</source>
        <translation>Ждём файловую систему…</translation>
    </message>
    <message>
        <source>改名进行中，尚未检查</source>
        <translation>Идёт переименование: ещё не проверено</translation>
    </message>
    <message>
        <source>文件系统没有回应，尚未检查</source>
        <translation>Файловая система не отвечает: ещё не проверено</translation>
    </message>
    <message>
        <source>重做中</source>
        <translation>Повтор…</translation>
    </message>
    <message>
        <source>改名中</source>
        <translation>Переименование…</translation>
    </message>
    <message>
        <source>未改名：%1</source>
        <translation>Ничего не переименовано: %1</translation>
    </message>
    <message>
        <source>查找中</source>
        <translation>Поиск…</translation>
    </message>
</context>
<context>
    <name>NewNameColumn</name>
    <message>
        <source>（未核对）</source>
        <translation>(не проверено) </translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation>(%1) </translation>
    </message>
</context>
<context>
    <name>OutcomeAnnouncement</name>
    <message>
        <source>已改名 %1 个，未改名 %2 个</source>
        <translation>Изменено %1, нет %2</translation>
    </message>
    <message>
        <source>已撤销 %1 个，未撤销 %2 个</source>
        <translation>Отменено %1, нет %2</translation>
    </message>
    <message>
        <source>%1，Ctrl+Z 撤销</source>
        <translation>%1 · Ctrl+Z отменит</translation>
    </message>
    <message>
        <source>%1，Ctrl+Shift+Z 重做</source>
        <translation>%1 · Ctrl+Y вернёт</translation>
    </message>
    <message>
        <source>找到 %1 个文件</source>
        <translation>Найдено файлов: %1</translation>
    </message>
    <message>
        <source>“%1”中没有找到文件</source>
        <translation>В «%1» файлов нет</translation>
    </message>
    <message>
        <source>“%1”中没有找到名字含“%2”的文件</source>
        <translation>В «%1» нет файлов с «%2»</translation>
    </message>
    <message>
        <source>列表中有 %1 个文件</source>
        <translation>В списке файлов: %1</translation>
    </message>
</context>
<context>
    <name>RowTexts</name>
    <message>
        <source>尚未选择改名方式</source>
        <translation>способ переименования не выбран</translation>
    </message>
    <message>
        <source>新路径与原路径相同</source>
        <translation>новый путь совпадает со старым</translation>
    </message>
    <message>
        <source>目标已存在</source>
        <translation>цель уже есть</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符“%1”</source>
        <translation>новое имя содержит символ, запрещённый в этой файловой системе: «%1»</translation>
    </message>
    <message>
        <source>新文件名含有此文件系统不允许的字符</source>
        <translation>новое имя содержит символ, запрещённый в этой файловой системе</translation>
    </message>
    <message>
        <source>新文件名是此文件系统保留的名称</source>
        <translation>новое имя зарезервировано в этой файловой системе</translation>
    </message>
    <message>
        <source>新文件名在此文件系统上不能以“.”或空格结尾</source>
        <translation>в этой файловой системе новое имя не может оканчиваться на «.» или пробел</translation>
    </message>
    <message>
        <source>新文件名对此文件系统太长</source>
        <translation>новое имя слишком длинное для этой файловой системы</translation>
    </message>
    <message>
        <source>新路径的文件夹不存在</source>
        <translation>папки нового пути нет</translation>
    </message>
    <message>
        <source>前面的行先占用</source>
        <translation>занято строкой выше</translation>
    </message>
    <message>
        <source>文件已不在原处</source>
        <translation>файла уже нет на месте</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>нет прав</translation>
    </message>
    <message>
        <source>名称太长</source>
        <translation>слишком длинное имя</translation>
    </message>
    <message>
        <source>新路径不是有效的文件名</source>
        <translation>новый путь — недопустимое имя файла</translation>
    </message>
    <message>
        <source>目标在另一个文件系统上</source>
        <translation>цель на другой файловой системе</translation>
    </message>
    <message>
        <source>新路径经过符号链接</source>
        <translation>новый путь идёт через символическую ссылку</translation>
    </message>
    <message>
        <source>所选文件夹已被移动或替换</source>
        <translation>Выбранная папка перемещена или заменена</translation>
    </message>
    <message>
        <source>新路径含有“.”或“..”文件夹</source>
        <translation>В новом пути есть папка «.» или «..»</translation>
    </message>
    <message>
        <source>已不是列出时的文件</source>
        <translation>Это уже не тот файл, что в списке</translation>
    </message>
    <message>
        <source>系统会拒绝</source>
        <translation>система откажет</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>папки нет</translation>
    </message>
    <message>
        <source>上次改名失败：</source>
        <translation>Последнее переименование не удалось: </translation>
    </message>
    <message>
        <source>撤销失败：</source>
        <translation>Отмена не удалась: </translation>
    </message>
    <message>
        <source>
文件仍在：</source>
        <translation>
Файл всё ещё в: </translation>
    </message>
    <message>
        <source>
文件现在在：</source>
        <translation>
Файл теперь в: </translation>
    </message>
    <message>
        <source>将改名，但文件夹部分也会改变：文件将移到另一个文件夹</source>
        <translation>Будет переименован, но меняется и папка: файл переместится в другую папку</translation>
    </message>
    <message>
        <source>将改名</source>
        <translation>Будет переименован</translation>
    </message>
    <message>
        <source>不会改名：新路径处已有文件</source>
        <translation>Не будет переименован: по новому пути уже есть файл</translation>
    </message>
    <message>
        <source>不会改名：没有权限更改所在的文件夹</source>
        <translation>Не будет переименован: нет прав менять его папку</translation>
    </message>
    <message>
        <source>不会改名：</source>
        <translation>Не будет переименован: </translation>
    </message>
    <message>
        <source>（尚未与前面的行核对）</source>
        <translation> (ещё не сверено со строками выше)</translation>
    </message>
    <message>
        <source>
原路径：</source>
        <translation>
Старый путь: </translation>
    </message>
    <message>
        <source>
新路径：</source>
        <translation>
Новый путь: </translation>
    </message>
    <message>
        <source>将改名 %1 个</source>
        <translation>Будет переименовано: %1</translation>
    </message>
    <message>
        <source>；不会改名 %1 个（%2）</source>
        <translation>; не будет: %1 (%2)</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>这是文件夹</source>
        <translation>это папка</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>нет такого файла или папки</translation>
    </message>
    <message>
        <source>路径中有一部分不是文件夹</source>
        <translation>часть пути — не папка</translation>
    </message>
    <message>
        <source>新路径处是一个文件夹</source>
        <translation>по новому пути лежит папка</translation>
    </message>
    <message>
        <source>文件或文件夹正被使用</source>
        <translation>файл или папка заняты</translation>
    </message>
    <message>
        <source>文件正被执行</source>
        <translation>файл выполняется</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>файловая система только для чтения</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>диск заполнен</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>превышена дисковая квота</translation>
    </message>
    <message>
        <source>读写设备时出错</source>
        <translation>ошибка ввода-вывода</translation>
    </message>
    <message>
        <source>符号链接太多或成环</source>
        <translation>слишком много символических ссылок или цикл</translation>
    </message>
    <message>
        <source>不能这样改名（例如把文件夹移进它自己里面）</source>
        <translation>такое переименование невозможно (например, папка внутрь себя)</translation>
    </message>
    <message>
        <source>文件夹中的链接数已达上限</source>
        <translation>в папке слишком много ссылок</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>не хватает памяти</translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation>слишком много открытых файлов</translation>
    </message>
    <message>
        <source>网络文件已失效，请重新打开文件夹</source>
        <translation>сетевой файл устарел; откройте папку заново</translation>
    </message>
    <message>
        <source>文件所在的设备已断开</source>
        <translation>устройство с файлом отключено</translation>
    </message>
    <message>
        <source>操作超时</source>
        <translation>время ожидания истекло</translation>
    </message>
    <message>
        <source>文件系统不支持这种改名</source>
        <translation>файловая система не поддерживает такое переименование</translation>
    </message>
    <message>
        <source>操作被打断，请重试</source>
        <translation>прервано; попробуйте снова</translation>
    </message>
    <message>
        <source>系统错误（错误号 %1）</source>
        <translation>системная ошибка (номер %1)</translation>
    </message>
    <message>
        <source>新路径处已不是改名时的那个文件，未撤销</source>
        <translation>по новому пути теперь другой файл; не отменено</translation>
    </message>
    <message>
        <source>不会改名：这是文件夹。要改名其中的文件，请把文件夹输入或拖到“文件夹地址”，再按“查找”</source>
        <translation>Не будет переименован: это папка. Чтобы переименовать файлы в ней, введите или перетащите папку в «Папка:» и нажмите «Найти»</translation>
    </message>
    <message>
        <source>文件名中没有“.”</source>
        <translation>в имени нет «.»</translation>
    </message>
    <message>
        <source>主名中没有关键字</source>
        <translation>в основе имени нет ключа</translation>
    </message>
    <message>
        <source>不会改名：“%1”先改名到了同一个新路径</source>
        <translation>Не будет переименован: «%1» первым занимает тот же новый путь</translation>
    </message>
    <message>
        <source>主名中没有“%1”</source>
        <translation>в основе имени нет «%1»</translation>
    </message>
    <message>
        <source>“%1”先占用</source>
        <translation>«%1» занимает первым</translation>
    </message>
</context>
</TS>
